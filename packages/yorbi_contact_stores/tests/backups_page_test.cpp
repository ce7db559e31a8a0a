/*
 * Tests the backups page and its wording on a shown navigator against the fake service: listing,
 * backing up now, deleting, switching automatic backup, and the copy dialogs. Each page test signs
 * in or stays signed out, seeds backups or the next phone read through the StoresTest fixture, and
 * opens the page. It then waits with processUntil for the asynchronous loads and notices before it
 * checks models, buttons, notices and the requests the fake service recorded. BackupsWordingTest
 * checks the text helpers directly, with no page.
 */
#include "stores_fixture.h"

#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_contact_stores/services/contacts_auto_backup.h"
#include "yorbi_contact_stores/ui/backup_list.h"
#include "yorbi_contact_stores/ui/backups_page.h"
#include "yorbi_contact_stores/ui/backups_wording.h"
#include "yorbi_contact_stores/ui/store_contacts_page.h"
#include "yorbi_contact_stores/ui/store_dialogs.h"
#include "yorbi_ui/notification_bar.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

using namespace yorbi;
using test::StoresTest;

namespace {

// A shown navigator to open the backups page on.
class BackupsPageTest : public StoresTest
{
protected:
    // The navigator is shown with a blank page at its root, and every page or dialog a test opens
    // goes above it.
    BackupsPageTest()
    {
        navigator.resize(900, 800);
        navigator.show();
        navigator.push(std::make_unique<toolkit::PageRoute>([] { return new QWidget; }));
    }

    BackupsPage *open()
    {
        // The route's factory stores the page it builds in `page`. Because the condition never
        // holds, processUntil spends its whole limit of 100, which gives the page time to build
        // and start its loads; its result is ignored.
        navigator.push(std::make_unique<toolkit::PageRoute>([this] { return page = new BackupsPage(stores); }));
        test::processUntil([] { return false; }, 100);
        return page;
    }
    // The content widget of the top route, which is the dialog's own widget when a dialog is on
    // top.
    QWidget *topContent() const { return navigator.top()->content(); }
    // Clicks the button labelled `label` on whatever is on top.
    bool press(const QString &label)
    {
        // Only the first button with exactly this text is clicked. A false result lets the
        // caller's ASSERT fail when no such button exists.
        for (QPushButton *button : topContent()->findChildren<QPushButton *>()) {
            if (button->text() == label) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }
    bool noticeIs(const QString &text) const
    {
        // Events keep running until the notification bar's last logged text equals `text`, so a
        // notice logged after the call still counts.
        return test::processUntil([&] { return NotificationBar::lastLogged() == text; });
    }
    QStringList subtitles() const
    {
        // Reads each row's subtitle through the model's role, in row order, so the list order is
        // checked along with the wording.
        QStringList rows;
        for (int row = 0; row < page->backupsModel()->rowCount(); ++row)
            rows.append(page->backupsModel()->index(row).data(BackupListModel::SubtitleRole).toString());
        return rows;
    }

    toolkit::Navigator navigator;
    BackupsPage *page = nullptr;
};

} // namespace

TEST(BackupsWordingTest, ReceiptsRowsAndDeleteWords)
{
    // By the expected strings, the pairs read as backed up and left out: 0 left out adds no
    // clause, while 1 and 2 give the singular and the left-out clause.
    EXPECT_EQ(BackupsWording::backedUp({12, 0}), QStringLiteral("Backed up 12 contacts to Yorbi Cloud."));
    EXPECT_EQ(BackupsWording::backedUp({1, 2}),
              QStringLiteral("Backed up 1 contact to Yorbi Cloud; 2 with no number it takes were left out."));
    EXPECT_EQ(BackupsWording::historySubtitle(1), QStringLiteral("1 backup"));
    EXPECT_EQ(BackupsWording::historySubtitle(0), QStringLiteral("0 backups"));
    // A backup of 1 automatic contact. The second argument of rowSubtitle and deleteWords marks
    // the newest backup, which adds " · Yorbi Cloud now" and the words about the backup before it.
    const ContactBackup backup{4, QDateTime(QDate(2026, 3, 3), QTime(21, 5)), 1, true};
    EXPECT_EQ(BackupsWording::rowSubtitle(backup, true), QStringLiteral("1 contact · automatic · Yorbi Cloud now"));
    EXPECT_EQ(BackupsWording::rowSubtitle({5, backup.createdAt, 3, false}, false), QStringLiteral("3 contacts · by you"));
    EXPECT_TRUE(BackupsWording::deleteWords(backup, true).endsWith(QStringLiteral(" Yorbi Cloud becomes the backup before it.")));
    EXPECT_TRUE(BackupsWording::deleteWords(backup, false).endsWith(QStringLiteral("the contacts on this phone stay.")));
    // The creation time of 21:05 reads as 9:05 pm on the last-backup line.
    EXPECT_EQ(BackupsWording::automaticSubtitle(backup.createdAt),
              QStringLiteral("Once a day at most, when the app opens and your contacts have changed.\nLast backup: Mar 3, 2026 9:05 pm"));
}

TEST_F(BackupsPageTest, ListsTheBackupsNewestFirstWithTheirLabels)
{
    // The second backup is automatic and has two contacts. It is listed first and marked as Yorbi
    // Cloud now.
    const qint64 user = signIn();
    addBackup(user, {stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    addBackup(user, {stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")}),
                     stored(QStringLiteral("2"), QStringLiteral("Bo"), {QStringLiteral("+15550100002")})},
              true);
    open();
    ASSERT_TRUE(test::processUntil([this] { return page->backupsModel()->rowCount() == 2; }));
    EXPECT_EQ(subtitles(), (QStringList{QStringLiteral("2 contacts · automatic · Yorbi Cloud now"), QStringLiteral("1 contact · by you")}));
    // With two backups the compare button shows; the delete test below has one backup and finds it
    // hidden.
    EXPECT_FALSE(page->compareButton()->isHidden());
    EXPECT_TRUE(page->backUpButton()->isEnabled());

    // Opening the newest shows Yorbi Cloud's contacts.
    page->act(BackupsPage::Action::view, 0);
    // Viewing row 0 pushes a StoreContactsPage, whose rows load asynchronously, hence the wait.
    auto *contacts = qobject_cast<StoreContactsPage *>(topContent());
    ASSERT_NE(contacts, nullptr);
    ASSERT_TRUE(test::processUntil([&] { return contacts->rows()->rowCount() == 2; }));
    EXPECT_TRUE(contacts->rows()->stringList().first().startsWith(QStringLiteral("Ann")));
}

TEST_F(BackupsPageTest, SignedOutEverythingIsOffAndNoRequestIsMade)
{
    open();
    ASSERT_TRUE(test::processUntil([this] { return page->compareButton()->isHidden() && page->backupsView()->isHidden(); }));
    EXPECT_FALSE(page->backUpButton()->isEnabled());
    EXPECT_FALSE(page->automaticSwitch()->isEnabled());
    // The fake service recorded no GET of the backup list, so a signed-out page makes no request.
    EXPECT_TRUE(service.requestsTo("GET", QStringLiteral("/api/contacts/backups")).isEmpty());
}

TEST_F(BackupsPageTest, BackUpNowReportsTheReceiptAndListsTheNewBackupFirst)
{
    const qint64 user = signIn();
    // The next read of the phone store gives these numbers in spaced form, and the backup is built
    // from that read.
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+1 555 010 0001")}),
                     raw(QStringLiteral("2"), QStringLiteral("Bo"), {QStringLiteral("+1 555 010 0002")})};
    open();
    page->backUpNow();
    // Right after the call, before the upload ends, the button shows its busy text and is
    // disabled.
    EXPECT_EQ(page->backUpButton()->text(), QStringLiteral("Backing up…"));
    EXPECT_FALSE(page->backUpButton()->isEnabled());
    EXPECT_TRUE(noticeIs(QStringLiteral("Backed up 2 contacts to Yorbi Cloud.")));
    ASSERT_TRUE(test::processUntil([this] { return page->backupsModel()->rowCount() == 1 && page->backUpButton()->isEnabled(); }));
    EXPECT_EQ(subtitles(), QStringList{QStringLiteral("2 contacts · by you · Yorbi Cloud now")});
    EXPECT_EQ(backupsOf(user).size(), 1);
    // The manual backup is the last backup of automatic backup too.
    EXPECT_EQ(prefs.getString(ContactsAutoBackup::printKey), ContactsAutoBackup::fingerprint(test::await(stores.phone())));
    EXPECT_EQ(page->backUpButton()->text(), QStringLiteral("Back up now"));
}

TEST_F(BackupsPageTest, BackUpNowWithoutNumbersIsRefusedAndTheButtonComesBack)
{
    signIn();
    // A contact with no numbers leaves nothing to send, so the notice gives the refusal and no
    // POST reaches the contacts path.
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {})};
    open();
    page->backUpNow();
    EXPECT_TRUE(noticeIs(QStringLiteral("Could not back up: There are no contacts with phone numbers to back up.")));
    ASSERT_TRUE(test::processUntil([this] { return page->backUpButton()->isEnabled(); }));
    EXPECT_TRUE(bodiesTo("POST", QStringLiteral("/api/contacts")).isEmpty());
}

TEST_F(BackupsPageTest, DeletingTheNewestAsksWithItsWordsThenReadsTheListAgain)
{
    const qint64 user = signIn();
    addBackup(user, {stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    open();
    ASSERT_TRUE(test::processUntil([this] { return page->backupsModel()->rowCount() == 1; }));
    EXPECT_TRUE(page->compareButton()->isHidden());
    page->act(BackupsPage::Action::remove, 0);
    // Deleting asks first: a dialog route comes on top, and one of its labels carries the words
    // for the newest backup.
    ASSERT_TRUE(test::processUntil([this] { return navigator.top()->kind() == toolkit::Route::Kind::Dialog; }));
    const QList<QLabel *> labels = topContent()->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return label->text().endsWith(QStringLiteral(" Yorbi Cloud becomes the backup before it."));
    }));
    // This is read before Delete is pressed, because the row is gone from the model afterwards.
    const QString when = page->backupsModel()->backups().first().when();
    ASSERT_TRUE(press(QStringLiteral("Delete")));
    EXPECT_TRUE(noticeIs(QStringLiteral("Deleted the backup of ") + when + u'.'));
    EXPECT_TRUE(backupsOf(user).isEmpty());
    EXPECT_TRUE(test::processUntil([this] { return page->backupsModel()->rowCount() == 0 && !page->backupsView()->isVisible(); }));
}

TEST_F(BackupsPageTest, DecliningToTurnOnAutomaticBackupLeavesItOff)
{
    signIn();
    open();
    // Clicking the switch opens a confirmation, and the switch stays unchecked until the user
    // agrees.
    page->automaticSwitch()->click();
    ASSERT_TRUE(test::processUntil([this] { return navigator.top()->kind() == toolkit::Route::Kind::Dialog; }));
    EXPECT_FALSE(page->automaticSwitch()->isChecked());
    ASSERT_TRUE(press(QStringLiteral("Not now")));
    // This is not asserted; the wait only gives the dialog time to close.
    test::processUntil([this] { return navigator.top()->kind() == toolkit::Route::Kind::Page; });
    EXPECT_FALSE(ContactsAutoBackup::instance().isOn());
    EXPECT_FALSE(page->automaticSwitch()->isChecked());

    page->automaticSwitch()->click();
    ASSERT_TRUE(test::processUntil([this] { return navigator.top()->kind() == toolkit::Route::Kind::Dialog; }));
    ASSERT_TRUE(press(QStringLiteral("Turn on")));
    ASSERT_TRUE(test::processUntil([] { return ContactsAutoBackup::instance().isOn(); }));
    EXPECT_TRUE(page->automaticSwitch()->isChecked());

    // Turning off asks nothing.
    page->automaticSwitch()->click();
    ASSERT_TRUE(test::processUntil([] { return !ContactsAutoBackup::instance().isOn(); }));
    EXPECT_EQ(navigator.top()->kind(), toolkit::Route::Kind::Page);
}

TEST_F(BackupsPageTest, CopyingWithNoStoreToTakeThemSaysSo)
{
    open();
    // Without signIn, copyWithDialogs finds no store to take the phone's contacts, returns false
    // and logs this notice.
    EXPECT_FALSE(test::await(copyWithDialogs(page, ContactStore::phone(), stores)));
    EXPECT_TRUE(noticeIs(QStringLiteral("There is no other store to copy them to.")));
}

TEST_F(BackupsPageTest, TheProgressDialogShowsAPercentOnlyOnceATotalIsKnown)
{
    open();
    // The dialog is built in place in an optional so that reset() can destroy it mid-test.
    // Building it pushes a dialog route.
    std::optional<StoreProgressDialog> dialog(std::in_place, page, QStringLiteral("Copying"));
    ASSERT_EQ(navigator.top()->kind(), toolkit::Route::Kind::Dialog);
    auto *percent = topContent()->findChild<QLabel *>(QStringLiteral("percent"));
    ASSERT_NE(percent, nullptr);
    // A total of 0 leaves the percent label hidden.
    dialog->callback()(3, 0);
    EXPECT_TRUE(percent->isHidden());
    // 456 of 1000 is 45.6%, shown rounded as 46%.
    dialog->callback()(456, 1000);
    EXPECT_EQ(percent->text(), QStringLiteral("46%"));
    // Destroying the dialog takes its route away, so the backups page is on top again.
    dialog.reset();
    EXPECT_TRUE(test::processUntil([this] { return navigator.top()->kind() == toolkit::Route::Kind::Page; }));
}

TEST_F(BackupsPageTest, TheCopyFlowPicksYorbiCloudCopiesAndReportsWhatItDid)
{
    const qint64 user = signIn();
    addBackup(user, {stored(QStringLiteral("c1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    open();
    // Ann's number is already in the cloud backup and Cy's is not, so only Cy should be copied.
    const QList<ContactEntry> people{
        ContactEntry{QStringLiteral("p1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")}, std::nullopt, nullptr},
        ContactEntry{QStringLiteral("p2"), QStringLiteral("Cy"), {QStringLiteral("+15550100003")}, std::nullopt, nullptr}};
    bool copied = false;
    bool done = false;
    // This is a coroutine lambda, so the test can drive the dialog while the copy awaits; it
    // reports back through the two pointers.
    auto flow = [](BackupsPage *page, ContactStores &stores, QList<ContactEntry> contacts, bool *copiedOut,
                   bool *doneOut) -> QCoro::Task<> {
        // Preset to this phone, which cannot take contacts: Yorbi Cloud is selected instead.
        *copiedOut = co_await copyWithDialogs(page, ContactStore::phone(), stores, contacts, ContactStore::phone());
        *doneOut = true;
    };
    // The flow is started but not awaited. It runs up to the copy dialog and waits there for the
    // press below.
    flow(page, stores, people, &copied, &done);
    ASSERT_TRUE(test::processUntil([this] { return qobject_cast<CopyDialog *>(topContent()) != nullptr; }));
    auto *dialog = qobject_cast<CopyDialog *>(topContent());
    EXPECT_TRUE(dialog->selected().isCloud());
    // Leaving out contacts already there is checked by default, which is why Ann counts as already
    // there.
    EXPECT_TRUE(dialog->leaveOut()->isChecked());
    ASSERT_TRUE(press(QStringLiteral("Copy")));
    ASSERT_TRUE(test::processUntil([&] { return done; }));
    EXPECT_TRUE(copied);
    EXPECT_TRUE(noticeIs(QStringLiteral("Copied 1 contact to Yorbi Cloud; 1 already there.")));
    // The copy adds a second backup, and the first one in backupsOf holds two contacts.
    ASSERT_EQ(backupsOf(user).size(), 2);
    EXPECT_EQ(backupsOf(user).first().contacts.size(), 2u);
}

TEST_F(BackupsPageTest, CancellingTheCopyDialogCopiesNothing)
{
    signIn();
    open();
    bool done = false;
    auto flow = [](BackupsPage *page, ContactStores &stores, bool *doneOut) -> QCoro::Task<> {
        co_await copyWithDialogs(page, ContactStore::phone(), stores);
        *doneOut = true;
    };
    flow(page, stores, &done);
    ASSERT_TRUE(test::processUntil([this] { return qobject_cast<CopyDialog *>(topContent()) != nullptr; }));
    // The last notice is kept so that the check after Cancel can show that no new notice was
    // logged.
    const std::optional<QString> noticeBefore = NotificationBar::lastLogged();
    ASSERT_TRUE(press(QStringLiteral("Cancel")));
    ASSERT_TRUE(test::processUntil([&] { return done; }));
    EXPECT_EQ(NotificationBar::lastLogged(), noticeBefore);
    // No POST reached the contacts path, so cancelling uploads nothing.
    EXPECT_TRUE(bodiesTo("POST", QStringLiteral("/api/contacts")).isEmpty());
}
