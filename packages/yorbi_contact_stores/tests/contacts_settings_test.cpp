/*
 * Tests ContactsSettings: loading from preferences with defaults, how strictly a stored sort is
 * read, the order of notifying and storing on change, and behaviour when writes fail. It also
 * tests the last-name comparator. ContactsSettings::instance() is one object shared by every test,
 * so each test sets or loads the values it checks. The fixture only swaps the preferences store
 * underneath.
 */
#include "yorbi_contact_stores/services/contacts_settings.h"

#include "platform/memory_preferences_store.h"
#include "yorbi_device/models/contact_entry.h"

#include "tests/support/async.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

class ContactsSettingsTest : public ::testing::Test
{
protected:
    ContactsSettingsTest() { platform::PreferencesStore::setInstanceForTesting(&prefs); }
    ~ContactsSettingsTest() override { platform::PreferencesStore::setInstanceForTesting(nullptr); }

    ContactsSettings &settings = ContactsSettings::instance();
    platform::MemoryPreferencesStore prefs;
};

// Only the name varies, so comparator results depend on the name alone.
ContactEntry named(const QString &name, const QString &id = {})
{
    return ContactEntry{id, name, {QStringLiteral("+15550100")}, std::nullopt, nullptr};
}

} // namespace

TEST_F(ContactsSettingsTest, WithNothingStoredTheMembersPanelIsOffAndTheListSortsByFirstName)
{
    QSignalSpy changed(&settings, &ContactsSettings::changed);
    test::await(settings.load());
    EXPECT_FALSE(settings.showMembers());
    EXPECT_EQ(settings.sort(), ContactSort::firstName);
    // Load notifies once even when both values come out as defaults.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ContactsSettingsTest, LoadReadsBothValuesAndNotifiesOnce)
{
    ASSERT_TRUE(prefs.setBool(ContactsSettings::showMembersKey, true));
    ASSERT_TRUE(prefs.setString(ContactsSettings::sortKey, QStringLiteral("lastName")));
    QSignalSpy changed(&settings, &ContactsSettings::changed);
    test::await(settings.load());
    EXPECT_TRUE(settings.showMembers());
    EXPECT_EQ(settings.sort(), ContactSort::lastName);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ContactsSettingsTest, AnyStoredSortButLastNameReadsAsFirstName)
{
    for (const QString &stored : {QStringLiteral("firstName"), QStringLiteral("LastName"), QStringLiteral("lastname"),
                                  QStringLiteral(" lastName"), QStringLiteral(""), QStringLiteral("byLastName")}) {
        // Loads "lastName" first, so a firstName result below proves the stored value was
        // rejected, not left over.
        ASSERT_TRUE(prefs.setString(ContactsSettings::sortKey, QStringLiteral("lastName")));
        test::await(settings.load());
        ASSERT_TRUE(prefs.setString(ContactsSettings::sortKey, stored));
        test::await(settings.load());
        // Only the exact string "lastName" counts. Other case, a leading blank, an empty string or
        // a longer word all give firstName.
        EXPECT_EQ(settings.sort(), ContactSort::firstName) << stored.toStdString();
    }
    // A non-string value under the sort key also falls back to firstName.
    ASSERT_TRUE(prefs.setInt(ContactsSettings::sortKey, 1));
    test::await(settings.load());
    EXPECT_EQ(settings.sort(), ContactSort::firstName);
}

TEST_F(ContactsSettingsTest, ChangesTakeEffectAndNotifyBeforeTheyAreStored)
{
    std::optional<QString> storedWhenNotified;
    QObject listening;
    QObject::connect(&settings, &ContactsSettings::changed, &listening,
                     [&] { storedWhenNotified = prefs.getString(ContactsSettings::sortKey); });
    test::await(settings.setSort(ContactSort::lastName));
    EXPECT_EQ(settings.sort(), ContactSort::lastName);
    // Nothing was stored yet when the signal fired, yet after the await the store holds
    // "lastName": notification comes before the write.
    EXPECT_EQ(storedWhenNotified, std::nullopt);
    EXPECT_EQ(prefs.getString(ContactsSettings::sortKey), QStringLiteral("lastName"));

    QSignalSpy changed(&settings, &ContactsSettings::changed);
    test::await(settings.setShowMembers(true));
    EXPECT_TRUE(settings.showMembers());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(prefs.getBool(ContactsSettings::showMembersKey), true);

    test::await(settings.setSort(ContactSort::firstName));
    // Going back to firstName writes "firstName" rather than removing the key.
    EXPECT_EQ(prefs.getString(ContactsSettings::sortKey), QStringLiteral("firstName"));
}

TEST_F(ContactsSettingsTest, AFailedStoreKeepsTheValueForThisRunOnly)
{
    prefs.setFailWrites(true);
    QSignalSpy changed(&settings, &ContactsSettings::changed);
    EXPECT_NO_THROW(test::await(settings.setShowMembers(true)));
    EXPECT_NO_THROW(test::await(settings.setSort(ContactSort::lastName)));
    // Failed writes neither throw nor suppress notification: one signal per setter.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(settings.showMembers());
    EXPECT_EQ(settings.sort(), ContactSort::lastName);

    prefs.setFailWrites(false);
    test::await(settings.load());
    // Nothing reached the store, so a fresh load falls back to the defaults.
    EXPECT_FALSE(settings.showMembers());
    EXPECT_EQ(settings.sort(), ContactSort::firstName);
}

// The "anna brown"/"Carl Brown" pair treats brown and Brown as the same last word, then puts anna
// before Carl. Both comparisons ignore case: by raw code units, 'B' and 'C' sort before 'a' and
// 'b'. "É" still sorts after "Z" because the comparison works on code units.
TEST(ContactsSettingsOrder, ByLastNameComparesTheLastWordsThenTheDisplayOrder)
{
    struct Case
    {
        QString a, b;
        int sign;
    };
    const QList<Case> cases{
        {QStringLiteral("Zoe Adams"), QStringLiteral("Anna Brown"), -1},
        {QStringLiteral("anna brown"), QStringLiteral("Carl Brown"), -1},  // same last word: display order
        {QStringLiteral("Carl Brown"), QStringLiteral("anna Brown"), 1},
        {QStringLiteral("Madonna"), QStringLiteral("Ann Lee"), 1},         // one word sorts by that word
        {QStringLiteral("  Ann   Lee  "), QStringLiteral("Bo Lee"), -1},    // blanks around and between
        {QStringLiteral(""), QStringLiteral("Ann Lee"), -1},               // no word sorts first
        {QStringLiteral("Ann Émile"), QStringLiteral("Ann Zed"), 1},       // code units, not collation
    };
    for (const Case &c : cases) {
        const int order = ContactsSettings::byLastName(named(c.a), named(c.b));
        // Reduces any comparator result to -1, 0 or 1 before comparing with the expected sign.
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a.toStdString() << " vs " << c.b.toStdString();
    }
}
