/*
 * Builds the start-up test fixture. It installs in-memory preferences, secrets and the fake
 * service's origin, then starts the real entry. It drives time through the fake clock and finds
 * the gate and home screen inside the running application.
 */
#include "shell_fixture.h"

#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/account_gate.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_contacts/main.h"
#include "yorbi_contacts/ui/contacts_home.h"
#include "yorbi_contacts/yorbi_contacts_app.h"

#include "tests/support/async.h"
#include "toolkit/navigator.h"

#include <QFile>

namespace yorbi::test {

ShellTest::ShellTest()
{
    platform::PreferencesStore::setInstanceForTesting(&prefs);
    platform::SecureStore::setInstanceForTesting(&secrets);
    ServiceOrigin::setForTesting(service.origin());
}

ShellTest::~ShellTest()
{
    // The application is destroyed first, while the test stores and origin are still installed.
    root.reset();
    ServiceOrigin::setForTesting(QString());
    platform::SecureStore::setInstanceForTesting(nullptr);
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}

void ShellTest::storeSignedInAccount()
{
    // The account is added to the fake endpoints, then signed in through the real account service,
    // so the stored record is one the service issued.
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    const QString deviceId = await(DeviceId::load());
    const DeviceAccount record = await(YorbiAccount::instance().service().signIn(
        deviceId, endpoints.account(userId).loginHandle, QString::number(userId), {}, QStringLiteral("first pass"),
        QStringLiteral("linux"), false));
    // Writes the ids and the token under the keys that start-up reads back to restore the sign-in.
    ASSERT_TRUE(prefs.setInt(QStringLiteral("account_user_id"), record.userId));
    ASSERT_TRUE(prefs.setInt(QStringLiteral("account_device_id"), record.deviceId));
    secrets.put(QStringLiteral("account_device_token"), record.deviceToken);
}

void ShellTest::start()
{
    root.reset(yorbi::main());
    root->resize(1000, 700);
    root->show();
}

bool ShellTest::advanceUntil(const std::function<bool()> &done)
{
    // At most 400 ticks of 250 ms, 100 seconds of fake time. Events are processed before and after
    // each tick, so due timers and their follow-up work both run.
    for (int step = 0; step < 400 && !done(); ++step) {
        QCoreApplication::processEvents();
        clock.advance(250);
        QCoreApplication::processEvents();
    }
    // Checked once more, so the result also reflects the state after the last tick.
    return done();
}

QString ShellTest::twoContactsFile()
{
    const QString path = dir.filePath(QStringLiteral("contacts.vcf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Two vCard 3.0 records with CRLF line ends, one number each.
    file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nTEL:(555) 012-3456\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bo Lee\r\nTEL:555-999-0000\r\nEND:VCARD\r\n");
    return path;
}

YorbiAccountGate *ShellTest::gate() const
{
    // The root is taken to be the application view returned by the entry; the gate is the content
    // of its first route.
    auto *app = static_cast<YorbiContactsApp *>(root.get());
    return qobject_cast<YorbiAccountGate *>(app->navigator()->routes().first()->content());
}

ContactsHome *ShellTest::home() const
{
    // Null until the gate exists and its signed-in child is the home screen.
    return gate() ? qobject_cast<ContactsHome *>(gate()->signedInChild()) : nullptr;
}

} // namespace yorbi::test
