/*
 * Drives a real DeviceContactsList inside a shown navigator. The cache reads a vCard file chosen
 * through a scripted file picker. The tests check the failure and list pages, filtering, folding,
 * and navigation from taps and context menus.
 */
#include "yorbi_device_contacts/contact_row_tile.h"
#include "yorbi_device_contacts/contacts_list_model.h"
#include "yorbi_device_contacts/contacts_list_view.h"
#include "yorbi_device_contacts/contacts_section_head.h"
#include "yorbi_device_contacts/device_contact_page.h"
#include "yorbi_device_contacts/device_contacts_list.h"

#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_ui/yorbi_fold_card.h"

#include "platform/memory_preferences_store.h"
#include "platform/preferences_store.h"
#include "tests/support/async.h"
#include "tests/support/scripted_file_picker.h"
#include "toolkit/navigator.h"
#include "toolkit/page_route.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace yorbi {
namespace {

using Kind = ContactsListModel::Kind;

// The error text expected when the picker is cancelled.
const QString pickSentence = QStringLiteral(
    "Pick a contacts file to compare. Export one as vCard (.vcf) from your phone, Outlook, or Google Contacts.");

// Wraps property lines in a vCard 3.0 envelope with the CRLF line ends the format uses.
QByteArray card(const QByteArray &lines)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "\r\nEND:VCARD\r\n";
}

class DeviceContactsListTest : public ::testing::Test
{
protected:
    DeviceContactsListTest()
    {
        // The store is installed before the list or folds can read preferences. The navigator is
        // shown so visibility checks mean something.
        platform::PreferencesStore::setInstanceForTesting(&store);
        navigator.resize(480, 800);
        navigator.show();
    }
    ~DeviceContactsListTest() override { platform::PreferencesStore::setInstanceForTesting(nullptr); }

    QString vcf(const QByteArray &cards)
    {
        const QString path = dir.filePath(QStringLiteral("contacts.vcf"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(cards);
        return path;
    }
    // The third card's name is its own number written another way, which exercises the
    // display-form title.
    QString threeContacts()
    {
        return vcf(card("FN:Ann Lee\r\nTEL:(555) 012-3456") + card("FN:Bo Lee\r\nTEL:555-999-0000")
                   + card("FN:+15557778888\r\nTEL:+1 555 777 8888"));
    }

    // Opens the list as the home page, with a caller's header and an area card builder.
    void open()
    {
        // The list is built lazily when the route builds its page. It has no comparator, so the
        // default order applies. Every call to the header builder records how many contacts it
        // received.
        navigator.push(std::make_unique<toolkit::PageRoute>([this] {
            header = new QLabel(QStringLiteral("members"));
            list = new DeviceContactsList(
                cache, &search, QStringLiteral("Phone contacts"), nullptr, header,
                [this](const QList<ContactEntry> &shown) {
                    built.append(int(shown.size()));
                    return new QLabel(QStringLiteral("areas"));
                },
                QStringLiteral("contacts.home"));
            return list;
        }));
    }
    bool showsList() const { return list->findChild<QStackedLayout *>()->currentWidget() == list->view(); }
    // Pumps events until the asynchronous read lands and the list page is current.
    bool waitForList() { return test::processUntil([this] { return showsList(); }); }
    const ContactsListModel &model() const { return *static_cast<ContactsListModel *>(list->view()->model()); }
    QStringList shownNames() const
    {
        QStringList names;
        for (const ContactEntry &entry : list->shownContacts())
            names.append(entry.name);
        return names;
    }
    QString titleAt(int row) const
    {
        return model().index(row).data(ContactRowTile::RowRole).value<ContactRow>().title;
    }
    void clickHead()
    {
        QTest::mouseClick(list->sectionHead(), Qt::LeftButton, {}, list->sectionHead()->rect().center());
    }

    platform::MemoryPreferencesStore store;
    test::ScriptedFilePicker picker;
    ContactsCache cache;
    QLineEdit search;
    toolkit::Navigator navigator;
    QTemporaryDir dir;
    DeviceContactsList *list = nullptr;
    QLabel *header = nullptr;
    QList<int> built;
};

TEST_F(DeviceContactsListTest, CancelledFileShowsTheMessageAndTryAgainAsksAgain)
{
    // The first pick is cancelled and the second returns the file, so "Try again" gets a different
    // answer.
    picker.answerCancel();
    picker.answerPath(threeContacts());
    open();
    auto *message = list->findChild<QLabel *>(QStringLiteral("contactsError"));
    ASSERT_TRUE(test::processUntil([&] { return message->isVisible() && message->text() == pickSentence; }));
    // The caller's header lives in the list page, so it is hidden while the failure page is
    // current.
    EXPECT_FALSE(header->isVisible());
    QPushButton *tryAgain = list->findChild<QPushButton *>();
    ASSERT_EQ(tryAgain->text(), QStringLiteral("Try again"));
    ASSERT_TRUE(tryAgain->isVisible());

    tryAgain->click();
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(picker.calls(), 2);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bo Lee"), QStringLiteral("+15557778888")}));
    // The rows are caller header 0, built header 1, section head 2, then contacts from 3. The
    // third contact is therefore row 5, and row 3 is Ann Lee with her number in display form.
    EXPECT_EQ(model().kindAt(0), Kind::CallerHeader);
    EXPECT_EQ(model().kindAt(1), Kind::BuiltHeader);
    EXPECT_EQ(model().kindAt(2), Kind::SectionHead);
    // A contact whose name is its own number is shown by the number in display form.
    EXPECT_EQ(titleAt(5), QStringLiteral("+1 (555) 777-8888"));
    EXPECT_EQ(model().index(3).data(ContactRowTile::RowRole).value<ContactRow>().subtitle,
              QStringLiteral("+1 (555) 012-3456"));
}

TEST_F(DeviceContactsListTest, EveryKeystrokeFiltersWithoutReadingAgain)
{
    picker.answerPath(threeContacts());
    open();
    ASSERT_TRUE(waitForList());
    const struct {
        const char *typed;
        QStringList shown;
    } cases[] = {
        {"555-01", {QStringLiteral("Ann Lee")}},
        {"lee bo", {QStringLiteral("Bo Lee")}},
        {"   ", {QStringLiteral("Ann Lee"), QStringLiteral("Bo Lee"), QStringLiteral("+15557778888")}},
        {"lee", {QStringLiteral("Ann Lee"), QStringLiteral("Bo Lee")}},
    };
    // setText fires textChanged, which filters synchronously. The row count is the three header
    // rows, the shown contacts and one trailing row. The picker count of one proves no re-read
    // happened.
    for (const auto &c : cases) {
        search.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(shownNames(), c.shown) << c.typed;
        EXPECT_EQ(built.last(), c.shown.size()) << c.typed;
        EXPECT_EQ(model().rowCount(), 3 + int(c.shown.size()) + 1) << c.typed;
    }
    EXPECT_EQ(picker.calls(), 1);
}

TEST_F(DeviceContactsListTest, NobodyShownSaysSoInPlaceOfTheAreaCardAndSection)
{
    picker.answerPath(threeContacts());
    open();
    ASSERT_TRUE(waitForList());
    const int builds = int(built.size());
    // With nobody shown, the builder is not called, the built header row is cleared, and the
    // sentence sits right under the caller's header.
    search.setText(QStringLiteral("  zed "));
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(model().kindAt(0), Kind::CallerHeader);
    EXPECT_EQ(model().kindAt(1), Kind::Sentence);
    EXPECT_EQ(model().index(1).data().toString(), QStringLiteral("Nobody matches \"zed\"."));
    EXPECT_EQ(built.size(), builds);
    EXPECT_EQ(list->view()->rowWidget(Kind::BuiltHeader), nullptr);
    EXPECT_FALSE(list->sectionHead()->isVisible());
}

TEST_F(DeviceContactsListTest, ClosingWhileSearchingLastsOnlyForTheSearch)
{
    picker.answerPath(threeContacts());
    open();
    ASSERT_TRUE(waitForList());
    // The stored key is the fold prefix followed by sectionFoldKey().
    const QString key = QStringLiteral("yorbi.fold.contacts.home.others");
    ASSERT_TRUE(list->sectionOpen());

    // Closing during the "lee" search removes the contact rows and stores nothing. Blanking the
    // search returns to the default open state, with the first contact at row 3 again.
    search.setText(QStringLiteral("lee"));
    clickHead();
    EXPECT_FALSE(list->sectionOpen());
    EXPECT_EQ(model().rowOf(Kind::Contact), -1);
    EXPECT_FALSE(store.getBool(key).has_value());
    search.setText(QStringLiteral("   "));
    EXPECT_TRUE(list->sectionOpen());
    EXPECT_EQ(model().rowOf(Kind::Contact), 3);

    // A toggle with no search is stored. A later search reopens the section, and clearing the
    // search shows the stored closed state.
    clickHead(); // not searching: stored
    EXPECT_EQ(store.getBool(key), false);
    EXPECT_FALSE(list->sectionHead()->isOpen());
    search.setText(QStringLiteral("ann"));
    EXPECT_TRUE(list->sectionOpen());
    search.clear();
    EXPECT_FALSE(list->sectionOpen());
}

TEST_F(DeviceContactsListTest, TapOpensTheContactPageAndTheContextMenuTheNumberMenu)
{
    picker.answerPath(threeContacts());
    open();
    ASSERT_TRUE(waitForList());
    ContactsListView *view = list->view();
    // Processing events lets the view lay out its rows before visualRect is asked for row 3, the
    // first contact, Ann Lee.
    QCoreApplication::processEvents();
    const QRect row = view->visualRect(model().index(3));
    ASSERT_TRUE(row.isValid());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(navigator.routes().size(), 2);
    auto *page = qobject_cast<DeviceContactPage *>(navigator.top()->content());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->contact().name, QStringLiteral("Ann Lee"));
    navigator.pop();
    // The pop may finish asynchronously, so the test waits for one route before sending the
    // context menu.
    ASSERT_TRUE(test::processUntil([&] { return navigator.routes().size() == 1; }));

    QContextMenuEvent menu(QContextMenuEvent::Mouse, row.center(), view->viewport()->mapToGlobal(row.center()));
    // A context menu on a row reaches showNumberMenu, and the sheet it opens counts as a second
    // route.
    QCoreApplication::sendEvent(view->viewport(), &menu);
    EXPECT_EQ(navigator.routes().size(), 2); // the number's menu sheet
}

TEST(ContactsListModel, AContactWithoutNumbersHasNoSubtitle)
{
    ContactEntry bare;
    bare.name = QStringLiteral("Dee");
    ContactEntry with = bare;
    with.numbers = {QStringLiteral("+15550001111")};
    ContactsListModel model;
    // With a default layout and positions 0 and 1, the two contacts land at rows 1 and 2 and the
    // trailing gap at row 3. An empty number list gives an empty subtitle rather than a
    // placeholder.
    model.show({bare, with}, {0, 1}, {});
    ASSERT_EQ(model.kindAt(1), Kind::Contact);
    const ContactRow row = model.index(1).data(ContactRowTile::RowRole).value<ContactRow>();
    EXPECT_EQ(row.title, QStringLiteral("Dee"));
    EXPECT_TRUE(row.subtitle.isEmpty());
    EXPECT_EQ(model.index(2).data(ContactRowTile::RowRole).value<ContactRow>().subtitle, QStringLiteral("+1 (555) 000-1111"));
    EXPECT_EQ(model.kindAt(3), Kind::EndGap);
}

} // namespace
} // namespace yorbi
