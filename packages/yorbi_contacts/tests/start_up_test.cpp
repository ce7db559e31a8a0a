/*
 * Runs the whole application from its entry. It checks the first-load file dialog and the hooks
 * the entry sets. It checks the message and retry after a cancelled pick, and the notice when no
 * program takes a text. It also checks that each account change refreshes the friends exactly
 * once.
 */
#include "shell_fixture.h"

#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/account_gate.h"
#include "yorbi_account/ui/appear_offline_ui.h"
#include "yorbi_account/ui/friend_requests_bar.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_contact_stores/ui/contacts_screen.h"
#include "yorbi_contact_stores/ui/contacts_settings_page.h"
#include "yorbi_contacts/ui/contacts_home.h"
#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_device_contacts/contact_host.h"
#include "yorbi_device_contacts/device_contacts_list.h"
#include "yorbi_profile/services/yorbi_friends.h"
#include "yorbi_ui/notification_bar.h"

#include "tests/support/async.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace yorbi;
using test::ShellTest;

namespace {

// The message the home shows after the first file pick is cancelled.
const QString pickSentence = QStringLiteral(
    "Pick a contacts file to compare. Export one as vCard (.vcf) from your phone, Outlook, or Google Contacts.");

// Names of the contacts the list currently shows, in shown order.
QStringList shownNames(ContactsHome *home)
{
    QStringList names;
    for (const ContactEntry &entry : home->screen()->contactsList()->shownContacts())
        names.append(entry.name);
    return names;
}

} // namespace

TEST_F(ShellTest, TheFirstLoadAsksForAFileEvenWhenSignedInAndEveryHookIsSet)
{
    storeSignedInAccount();
    // A held answer keeps the dialog open until `release`, so the state can be checked while the
    // pick is pending.
    picker.answerHeld(twoContactsFile());
    start();
    // The dialog opened inside the entry, before the cloud-contacts hook was set.
    EXPECT_EQ(picker.calls(), 1);
    EXPECT_EQ(picker.lastConfirmText(), QStringLiteral("Compare these contacts"));

    EXPECT_EQ(DeviceId::platform, QStringLiteral("linux"));
    ASSERT_NE(ContactsCache::current, nullptr);
    EXPECT_TRUE(bool(ContactsCache::pickContacts));
    EXPECT_TRUE(bool(YorbiDeviceContacts::onTextTo));
    EXPECT_TRUE(bool(ContactsSettingsPage::topSection));
    EXPECT_TRUE(bool(FriendRequestsBar::openProfile));
    EXPECT_TRUE(bool(AppearOfflinePills::openOwnProfile));

    // The home appears while the dialog is still held, so the sign-in does not wait for the file.
    ASSERT_TRUE(advanceUntil([this] { return home() != nullptr; }));
    EXPECT_TRUE(YorbiAccount::instance().signedIn());
    picker.release();
    ASSERT_TRUE(advanceUntil([this] { return shownNames(home()).size() == 2; }));
    EXPECT_EQ(shownNames(home()), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bo Lee")}));
    // Still one call: the held file served the first load without a second dialog.
    EXPECT_EQ(picker.calls(), 1);
}

TEST_F(ShellTest, ACancelledFirstFileShowsTheMessageAndTryAgainGoesThroughTheHook)
{
    storeSignedInAccount();
    // Two cancels are queued: one for the first load and one for the retry.
    picker.answerCancel();
    picker.answerCancel();
    start();
    ASSERT_TRUE(advanceUntil([this] { return home() != nullptr; }));
    auto *message = home()->findChild<QLabel *>(QStringLiteral("contactsError"));
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return message->isVisible(); }));
    EXPECT_EQ(message->text(), pickSentence);
    // The first button in the list is taken for the retry button; the assertion on its text guards
    // that.
    QPushButton *tryAgain = home()->screen()->contactsList()->findChild<QPushButton *>();
    ASSERT_EQ(tryAgain->text(), QStringLiteral("Try again"));

    // Signed in without any backup in Yorbi Cloud: the hook asks the service, then for a file.
    tryAgain->click();
    ASSERT_TRUE(advanceUntil([this] { return picker.calls() == 2; }));
    // The retry reached the service before it asked for a file.
    EXPECT_FALSE(service.requests().isEmpty());
}

TEST_F(ShellTest, TextingANumberNoProgramTakesSaysSo)
{
    // Without the sms scheme, the recording launcher handles no texting link, so compose reports
    // that nothing opened.
    launcher.handledSchemes.remove(QStringLiteral("sms"));
    picker.answerCancel();
    start();
    // No account is stored, so the gate settles on its welcome face.
    ASSERT_TRUE(advanceUntil([this] { return gate()->face() == YorbiAccountGate::Face::welcome; }));
    test::await(YorbiDeviceContacts::textTo(gate(), QStringLiteral("+15551234567")));
    EXPECT_TRUE(advanceUntil(
        [] { return NotificationBar::showing(QStringLiteral("No texting app opened for +15551234567.")); }));
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(ShellTest, EveryChangeOfTheAccountRefreshesTheFriendsOnce)
{
    storeSignedInAccount();
    picker.answerCancel();
    // Counts every account change from start-up onwards.
    QSignalSpy changes(&YorbiAccount::instance(), &ChangeNotifier::changed);
    const int before = YorbiFriends::instance().refreshCalls();
    start();
    ASSERT_TRUE(advanceUntil([this] { return home() != nullptr; }));
    ASSERT_GT(changes.count(), 0);
    // Each change must have triggered exactly one friend refresh.
    EXPECT_EQ(YorbiFriends::instance().refreshCalls() - before, changes.count());

    const int signedInChanges = changes.count();
    // Logging out adds further changes, and the refresh count must keep pace with them.
    test::await(YorbiAccount::instance().logOut());
    ASSERT_TRUE(advanceUntil([this] { return gate()->face() == YorbiAccountGate::Face::welcome; }));
    EXPECT_GT(changes.count(), signedInChanges);
    EXPECT_EQ(YorbiFriends::instance().refreshCalls() - before, changes.count());
}
