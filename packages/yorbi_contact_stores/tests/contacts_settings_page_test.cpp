/*
 * Tests how ContactsSettingsPage lays out an optional top section and how its sort card tracks
 * ContactsSettings in both directions. The top section comes from the static `topSection` hook.
 * The hook is given the page and returns a widget, or null for none. Each test shows the page and
 * processes events before reading geometry, because widgets get their final positions only after
 * layout runs. The fixture installs a memory preferences store per test and clears the hook
 * afterwards.
 */
#include "yorbi_contact_stores/ui/contacts_settings_page.h"

#include "yorbi_contact_stores/services/contacts_settings.h"

#include "platform/memory_preferences_store.h"
#include "yorbi_ui/yorbi_fold_card.h"

#include "tests/support/async.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

class ContactsSettingsPageTest : public ::testing::Test
{
protected:
    ContactsSettingsPageTest() { platform::PreferencesStore::setInstanceForTesting(&prefs); }
    ~ContactsSettingsPageTest() override
    {
        // Hooks in these tests capture locals by reference, so leaving one set would let a later
        // page call into a finished test.
        ContactsSettingsPage::topSection = nullptr;
        platform::PreferencesStore::setInstanceForTesting(nullptr);
    }

    // Shows the page so that its list is laid out.
    std::unique_ptr<ContactsSettingsPage> shownPage()
    {
        auto page = std::make_unique<ContactsSettingsPage>();
        page->resize(600, 800);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }

    // Collects label and button texts from every descendant, so checks don't depend on where the
    // page puts them.
    static QStringList texts(const QWidget *root)
    {
        QStringList found;
        for (const QLabel *label : root->findChildren<QLabel *>())
            found << label->text();
        for (const QAbstractButton *button : root->findChildren<QAbstractButton *>())
            found << button->text();
        return found;
    }

    platform::MemoryPreferencesStore prefs;
};

QWidget *namedSection(const QString &name, int height)
{
    auto *section = new QWidget;
    section->setObjectName(name);
    // A fixed height makes the geometry checks exact.
    section->setFixedHeight(height);
    return section;
}

} // namespace

TEST_F(ContactsSettingsPageTest, WithoutATopSectionTheListStartsWithTheSortCard)
{
    // Both an unset hook and one that returns null must leave no top section, with the sort card
    // first at y 4.
    for (bool hookSet : {false, true}) {
        if (hookSet)
            ContactsSettingsPage::topSection = [](QWidget *) -> QWidget * { return nullptr; };
        auto page = shownPage();
        EXPECT_EQ(page->topSectionShown(), nullptr);
        EXPECT_EQ(page->sortCard()->geometry().top(), 4) << "hook set: " << hookSet;
    }
}

TEST_F(ContactsSettingsPageTest, TheTopSectionComesFirstThenAnEightPixelGap)
{
    QWidget *context = nullptr;
    ContactsSettingsPage::topSection = [&](QWidget *given) -> QWidget * {
        context = given;
        return namedSection(QStringLiteral("members"), 60);
    };
    auto page = shownPage();
    QWidget *top = page->topSectionShown();
    ASSERT_NE(top, nullptr);
    // The hook receives the page itself as its argument.
    EXPECT_EQ(context, page.get());
    EXPECT_EQ(top->geometry().top(), 4);
    // Qt's bottom() is top + height - 1, so the extra - 1 turns the difference into the gap in
    // pixels. With a 60-pixel section at y 4, bottom() is 63; the card at 72 gives 72 - 63 - 1 =
    // 8.
    EXPECT_EQ(page->sortCard()->geometry().top() - top->geometry().bottom() - 1, 8);
}

TEST_F(ContactsSettingsPageTest, TheTopSectionIsBuiltAgainWhenTheSettingsChange)
{
    int builds = 0;
    bool giveOne = true;
    ContactsSettingsPage::topSection = [&](QWidget *) -> QWidget * {
        ++builds;
        return giveOne ? namedSection(QStringLiteral("members"), 60) : nullptr;
    };
    auto page = shownPage();
    QPointer<QWidget> first = page->topSectionShown();
    test::await(ContactsSettings::instance().setShowMembers(true));
    QCoreApplication::processEvents();
    // One build when shown plus one for the settings change.
    EXPECT_EQ(builds, 2);
    ASSERT_NE(page->topSectionShown(), nullptr);
    EXPECT_NE(page->topSectionShown(), first.data());
    // The old section is either deleted (the QPointer is null) or hidden. Either way it no longer
    // takes space.
    EXPECT_TRUE(first.isNull() || !first->isVisibleTo(page.get()));
    EXPECT_EQ(page->sortCard()->geometry().top() - page->topSectionShown()->geometry().bottom() - 1, 8);

    giveOne = false;
    test::await(ContactsSettings::instance().setShowMembers(false));
    QCoreApplication::processEvents();
    // When the rebuilt hook returns null, the page drops the section and the sort card moves back
    // to y 4.
    EXPECT_EQ(page->topSectionShown(), nullptr);
    EXPECT_EQ(page->sortCard()->geometry().top(), 4);
}

TEST_F(ContactsSettingsPageTest, TheSortCardShowsAndChangesTheSort)
{
    auto page = shownPage();
    const QStringList shown = texts(page.get());
    EXPECT_TRUE(shown.contains(QStringLiteral("Contacts settings")));
    EXPECT_TRUE(shown.contains(QStringLiteral("The list")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Sorted by first name")));
    // Button ids in the group are the ContactSort values, so a button can be looked up by the
    // enum.
    QAbstractButton *byFirst = page->sortChoices()->button(int(ContactSort::firstName));
    QAbstractButton *byLast = page->sortChoices()->button(int(ContactSort::lastName));
    EXPECT_EQ(byFirst->text(), QStringLiteral("Sort by first name"));
    EXPECT_EQ(byLast->text(), QStringLiteral("Sort by last name"));
    EXPECT_TRUE(byFirst->isChecked());

    // A click updates the setting, writes the "lastName" string to preferences and updates the
    // summary line.
    byLast->click();
    EXPECT_EQ(ContactsSettings::instance().sort(), ContactSort::lastName);
    EXPECT_EQ(prefs.getString(ContactsSettings::sortKey), QStringLiteral("lastName"));
    EXPECT_TRUE(texts(page.get()).contains(QStringLiteral("Sorted by last name")));

    // A change made elsewhere shows at once.
    test::await(ContactsSettings::instance().setSort(ContactSort::firstName));
    EXPECT_TRUE(byFirst->isChecked());
    EXPECT_TRUE(texts(page.get()).contains(QStringLiteral("Sorted by first name")));
}
