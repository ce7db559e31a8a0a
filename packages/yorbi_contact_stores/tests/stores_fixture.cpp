/*
 * Implements the StoresTest fixture. The contacts cache's picker reads the scripted `nextRead`.
 * The client is pointed at the fake service with memory stores. Members sign in and out through
 * the real account service. Coroutines are driven by pumping events while advancing the fake
 * clock. The static `nextRead` and `reads` are shared with the free picker function and reset in
 * the destructor. pointAtService runs as the initializer of `originSet`, so the stores and service
 * origin are set before the cache and stores members are built.
 */
#include "stores_fixture.h"

#include "platform/preferences_store.h"
#include "platform/secure_store.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_api_client/services/service_origin.h"

#include <stdexcept>

namespace yorbi::test {

namespace {

// Counts every pick. With no script, it hands nothing and answers false, which is how a cancelled
// pick looks. Otherwise it hands over the list and answers true. The script is not cleared, so
// every later read gets the same list.
QCoro::Task<bool> readScripted(VCardContactsRepository &repository)
{
    ++StoresTest::reads;
    if (!StoresTest::nextRead)
        co_return false;
    repository.useServerContacts(*StoresTest::nextRead);
    co_return true;
}
} // namespace

StoresTest::StoresTest()
{
    ContactsCache::pickContacts = readScripted;
}

StoresTest::~StoresTest()
{
    ContactsCache::pickContacts = nullptr;
    nextRead.reset();
    reads = 0;
    // Clears the store instances that pointAtService installed, so later tests do not reach freed
    // members.
    platform::SecureStore::setInstanceForTesting(nullptr);
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}

// Returns true only so it can initialize a bool member, which fixes when it runs in declaration
// order.
bool StoresTest::pointAtService()
{
    platform::PreferencesStore::setInstanceForTesting(&prefs);
    platform::SecureStore::setInstanceForTesting(&secrets);
    ServiceOrigin::setForTesting(service.origin());
    DeviceId::platform = QStringLiteral("linux");
    return true;
}

qint64 StoresTest::signIn(const QString &handle)
{
    const qint64 userId = accounts.addAccount(handle, QStringLiteral("first pass"));
    // The user id doubles as the second argument to signIn; the password matches the one the fake
    // account was created with.
    await(YorbiAccount::instance().signIn(handle, QString::number(userId), QStringLiteral("first pass"), false));
    return userId;
}

void StoresTest::signOut()
{
    await(YorbiAccount::instance().logOut());
}

void StoresTest::drive(const bool &done)
{
    // Up to 400 rounds, each a short event pump and then a 500 ms clock step, lets client retries
    // waiting on the clock fire. That gives 200 seconds of fake time before giving up.
    for (int step = 0; step < 400 && !done; ++step) {
        processUntil([&] { return done; }, 20);
        if (!done)
            clock.advance(500);
    }
    // Throwing instead of returning keeps a hung task from looking like a finished one.
    if (!done)
        throw std::runtime_error("the task did not complete");
}

qint64 StoresTest::addBackup(qint64 userId, const QList<Json> &contacts, bool automatic)
{
    // Advancing a minute before each backup gives every backup a later timestamp than the one
    // before.
    clock.advance(60 * 1000);
    Json list = Json::array();
    for (const Json &contact : contacts)
        list.push_back(contact);
    return backups.addBackup(userId, std::move(list), clock.now(), automatic);
}

QList<FakeBackupEndpoints::Backup> StoresTest::backupsOf(qint64 userId) const
{
    QList<FakeBackupEndpoints::Backup> newestFirst = backups.backupsOf(userId);
    // The fake lists backups oldest first; reversing gives newest first.
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

QList<Json> StoresTest::bodiesTo(const QByteArray &method, const QString &path) const
{
    QList<Json> bodies;
    for (const RecordedRequest &request : service.requestsTo(method, path))
        bodies.append(request.json());
    return bodies;
}

RawContact StoresTest::raw(const QString &id, const QString &name, const QStringList &numbers)
{
    return RawContact{id, name, numbers, std::nullopt, nullptr, 0};
}

Json StoresTest::stored(const QString &id, const QString &name, const QStringList &numbers)
{
    Json phones = Json::array();
    for (const QString &number : numbers)
        phones.push_back({{"number", number.toStdString()}, {"raw", nullptr}, {"label", nullptr}});
    return {{"id", id.toStdString()}, {"name", name.toStdString()}, {"phones", phones}};
}

} // namespace yorbi::test
