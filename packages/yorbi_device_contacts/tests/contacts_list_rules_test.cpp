/*
 * Tests the pure list rules: which sorted positions a search shows, the list order, the sentence
 * for an empty result, and SectionFolds' stored and per-search open states.
 */
#include "yorbi_device_contacts/contacts_list_rules.h"

#include "yorbi_ui/yorbi_fold_card.h"

#include "platform/memory_preferences_store.h"
#include "platform/preferences_store.h"
#include "tests/support/async.h"

#include <gtest/gtest.h>

namespace yorbi {
namespace {

// The name doubles as the id, so every test contact is distinct by name.
ContactEntry contact(QString name, QStringList numbers = {})
{
    ContactEntry entry;
    entry.id = name;
    entry.name = std::move(name);
    entry.numbers = std::move(numbers);
    return entry;
}

// Maps the shown positions back to names, in list order.
QStringList namesShown(const QList<ContactEntry> &sorted, const QString &search)
{
    QStringList names;
    for (const qsizetype at : shownPositions(sorted, search))
        names.append(sorted.at(at).name);
    return names;
}

// A search splits into words, and every word must match, case-insensitively and in any order, in
// the name or the numbers. Against numbers only a word's digits count. "555-01" gives 55501, which
// is in +15550123456. "+1555" gives 1555, which is in both US numbers. "--" has no digits and
// matches no name, so nobody is shown.
TEST(ContactsListRules, SearchFindsByNameWordsAndByTheDigitsOfNumbers)
{
    const QList<ContactEntry> sorted = {
        contact(QStringLiteral("Ann Lee"), {QStringLiteral("+15550123456")}),
        contact(QStringLiteral("Bo Lee"), {QStringLiteral("+15559990000")}),
        contact(QStringLiteral("Cy Ann"), {QStringLiteral("+442071234567")}),
        contact(QStringLiteral("Dee")),
    };
    const QStringList everyone = {QStringLiteral("Ann Lee"), QStringLiteral("Bo Lee"), QStringLiteral("Cy Ann"),
                                  QStringLiteral("Dee")};
    const struct {
        const char *search;
        QStringList shown;
    } cases[] = {
        {"", everyone},
        {"   \t ", everyone},
        {"ann", {QStringLiteral("Ann Lee"), QStringLiteral("Cy Ann")}},
        {"LEE", {QStringLiteral("Ann Lee"), QStringLiteral("Bo Lee")}},
        // Both words, in any order, in the name or the numbers.
        {"lee ann", {QStringLiteral("Ann Lee")}},
        {"ann 4420", {QStringLiteral("Cy Ann")}},
        {"ann bo", {}},
        // The hyphen is in no number; the digits 55501 are.
        {"555-01", {QStringLiteral("Ann Lee")}},
        {"(555) 999", {QStringLiteral("Bo Lee")}},
        {"+1555", {QStringLiteral("Ann Lee"), QStringLiteral("Bo Lee")}},
        {"--", {}},
        {"zed", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(namesShown(sorted, QString::fromUtf8(c.search)), c.shown) << c.search;
}

// With no comparator, lettered names come first, ignoring case, so "bo" sits between "Ann" and
// "Cy", and names starting with digits follow. A comparator returns negative, zero or positive.
// With byLength, "bo" and "Cy" tie at 2 and keep their read order.
TEST(ContactsListRules, SortsByTheComparatorOrTheDisplayOrderKeepingTies)
{
    const QList<ContactEntry> read = {contact(QStringLiteral("555 0100")), contact(QStringLiteral("bo")),
                                      contact(QStringLiteral("Ann")), contact(QStringLiteral("2 Pac")),
                                      contact(QStringLiteral("Cy"))};
    auto names = [](const QList<ContactEntry> &entries) {
        QStringList out;
        for (const ContactEntry &entry : entries)
            out.append(entry.name);
        return out;
    };
    EXPECT_EQ(names(sortedForList(read, nullptr)),
              (QStringList{QStringLiteral("Ann"), QStringLiteral("bo"), QStringLiteral("Cy"), QStringLiteral("2 Pac"),
                           QStringLiteral("555 0100")}));
    const ContactComparator byLength = [](const ContactEntry &a, const ContactEntry &b) {
        return int(a.name.size()) - int(b.name.size());
    };
    EXPECT_EQ(names(sortedForList(read, byLength)),
              (QStringList{QStringLiteral("bo"), QStringLiteral("Cy"), QStringLiteral("Ann"), QStringLiteral("2 Pac"),
                           QStringLiteral("555 0100")}));
}

// A blank search speaks of the phone. Otherwise the search is trimmed and quoted, with inner
// spacing kept as typed ("zed  lee").
TEST(ContactsListRules, SentenceWhenNobodyIsShown)
{
    EXPECT_EQ(nobodyShownSentence(QString()), QStringLiteral("No contacts on this phone."));
    EXPECT_EQ(nobodyShownSentence(QStringLiteral("  \t")), QStringLiteral("No contacts on this phone."));
    EXPECT_EQ(nobodyShownSentence(QStringLiteral("  zed  lee ")), QStringLiteral("Nobody matches \"zed  lee\"."));
}

class SectionFoldsTest : public ::testing::Test
{
protected:
    // A memory store replaces the real preferences for each test and is detached afterwards.
    SectionFoldsTest() { platform::PreferencesStore::setInstanceForTesting(&store); }
    ~SectionFoldsTest() override { platform::PreferencesStore::setInstanceForTesting(nullptr); }

    platform::MemoryPreferencesStore store;
    SectionFolds folds;
    // The fold table lives for the process: each test folds a key of its own.
    const QString key = QStringLiteral("contacts.") + QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Sections start open. A toggle with no search is written under YorbiFolds::prefix plus the key
// and is read back by YorbiFolds. Blank text counts as no search.
TEST_F(SectionFoldsTest, OpenByDefaultAndTogglingRemembersWhileNotSearching)
{
    EXPECT_TRUE(folds.isOpen(key, QString()));
    folds.toggle(key, QString());
    EXPECT_FALSE(folds.isOpen(key, QString()));
    EXPECT_FALSE(YorbiFolds::isOpen(key, true));
    EXPECT_EQ(store.getBool(YorbiFolds::prefix + key), false);
    // Blanks are no search: the stored state holds.
    EXPECT_FALSE(folds.isOpen(key, QStringLiteral("   ")));
}

// During a search every section starts open, and toggles made then never reach the store, which
// still reads false after three toggles. Moving to another non-blank search keeps the toggle. A
// blank search returns to the stored state, and the next search starts open again.
TEST_F(SectionFoldsTest, ClosingWhileSearchingStoresNothingAndClearingShowsTheStoredState)
{
    folds.toggle(key, QString()); // stored closed
    const QString search = QStringLiteral("ann");
    EXPECT_TRUE(folds.isOpen(key, search)); // a search opens every section
    folds.toggle(key, search);
    EXPECT_FALSE(folds.isOpen(key, search));
    folds.toggle(key, search);
    EXPECT_TRUE(folds.isOpen(key, search));
    folds.toggle(key, search);
    EXPECT_EQ(store.getBool(YorbiFolds::prefix + key), false);

    folds.searchChanged(QStringLiteral("ann lee")); // still searching: the toggle holds
    EXPECT_FALSE(folds.isOpen(key, QStringLiteral("ann lee")));
    folds.searchChanged(QStringLiteral(" "));
    EXPECT_FALSE(folds.isOpen(key, QString())); // stored: closed
    EXPECT_TRUE(folds.isOpen(key, search));     // the next search starts open again
}

} // namespace
} // namespace yorbi
