/*
 * Installs in-memory preferences and secure stores as the process-wide instances for each test's
 * lifetime, and clears them in reverse order when the test ends. The service fixture also points
 * the service origin at the fake service and sets the device platform before any client is built.
 * The helpers seed a stored account record and drive the event loop together with the fake clock.
 */
#include "account_fixture.h"

#include "platform/preferences_store.h"
#include "tests/support/async.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_api_client/services/service_origin.h"

namespace yorbi::test {

AccountStoresTest::AccountStoresTest()
{
    platform::PreferencesStore::setInstanceForTesting(&prefs);
    platform::SecureStore::setInstanceForTesting(&secrets);
}

AccountStoresTest::~AccountStoresTest()
{
    platform::SecureStore::setInstanceForTesting(nullptr);
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}

void AccountStoresTest::storeRecord(const DeviceAccount &record)
{
    // ASSERT_TRUE in a void helper returns only from this helper on failure, so the calling test
    // keeps running unless it checks for a fatal failure itself.
    ASSERT_TRUE(prefs.setInt(QStringLiteral("account_user_id"), record.userId));
    ASSERT_TRUE(prefs.setInt(QStringLiteral("account_device_id"), record.deviceId));
    // An empty token or key is left unwritten, so the secure store holds no entry for it rather
    // than an empty one.
    if (!record.deviceToken.isEmpty())
        secrets.put(QStringLiteral("account_device_token"), record.deviceToken);
    if (!record.userKey.isEmpty())
        secrets.put(QStringLiteral("account_user_key"), record.userKey);
}

bool AccountStoresTest::advanceUntil(const std::function<bool()> &done, qint64 stepMs)
{
    // At most 400 steps: with the default 500 ms step, the fake clock moves at most 200 seconds
    // before giving up. Events are processed both before and after each advance, so work that a
    // timer wakes gets to run.
    for (int step = 0; step < 400 && !done(); ++step) {
        QCoreApplication::processEvents();
        clock.advance(stepMs);
        QCoreApplication::processEvents();
    }
    return done();
}

AccountServiceTest::AccountServiceTest()
{
    ServiceOrigin::setForTesting(service.origin());
    DeviceId::platform = QStringLiteral("linux");
}

QList<Json> AccountServiceTest::bodiesTo(const QByteArray &method, const QString &path) const
{
    QList<Json> bodies;
    for (const RecordedRequest &request : service.requestsTo(method, path))
        bodies.append(request.json());
    return bodies;
}

} // namespace yorbi::test
