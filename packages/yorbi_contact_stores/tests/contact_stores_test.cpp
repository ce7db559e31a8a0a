#include "yorbi_contact_stores/services/contact_store_exception.h"
#include "yorbi_contact_stores/services/contact_stores.h"
#include "yorbi_contact_stores/services/contacts_auto_backup.h"

#include "platform/memory_preferences_store.h"
#include "yorbi_device/services/contacts_cache.h"

#include "tests/support/async.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

// What the cache's reading hook gives next: the contacts, or nothing for a cancelled pick.
std::optional<QList<RawContact>> nextRead;
int reads = 0;

QCoro::Task<bool> readScripted(VCardContactsRepository &repository)
{
    ++reads;
    if (!nextRead)
        co_return false;
    repository.useServerContacts(*nextRead);
    co_return true;
}

RawContact raw(const QString &id, const QString &name, const QStringList &numbers)
{
    return RawContact{id, name, numbers, std::nullopt, nullptr, 0};
}

class ContactStoresTest : public ::testing::Test
{
protected:
    ContactStoresTest() { ContactsCache::pickContacts = readScripted; }
    ~ContactStoresTest() override { ContactsCache::pickContacts = nullptr; }

    ContactsCache cache;
    ContactStores stores{cache};
};

} // namespace

TEST_F(ContactStoresTest, PhoneGivesTheCachedContactsAndReadsAgainOnlyWhenFresh)
{
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+1 555 010 0001")})};
    const QList<ContactEntry> first = test::await(stores.phone());
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.first().name, QStringLiteral("Ann"));

    nextRead = QList{raw(QStringLiteral("2"), QStringLiteral("Bo"), {QStringLiteral("+1 555 010 0002")})};
    EXPECT_EQ(test::await(stores.phone()).first().name, QStringLiteral("Ann"));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(test::await(stores.phone(true)).first().name, QStringLiteral("Bo"));
    EXPECT_EQ(reads, 2);
}

TEST_F(ContactStoresTest, ACancelledPickBecomesAStoreFailureWithTheCachesMessage)
{
    nextRead.reset();
    try {
        test::await(stores.phone(true));
        FAIL() << "no failure";
    } catch (const ContactStoreException &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Pick a contacts file to compare.")));
    }
}

TEST_F(ContactStoresTest, ASourceWithoutNumbersGivesNoContacts)
{
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {})};
    EXPECT_TRUE(test::await(stores.phone(true)).isEmpty());
}

TEST(ContactsAutoBackupTest, LoadReadsWhetherItIsOnAndTheLastBackup)
{
    platform::MemoryPreferencesStore prefs;
    platform::PreferencesStore::setInstanceForTesting(&prefs);
    ContactsAutoBackup &autoBackup = ContactsAutoBackup::instance();
    QSignalSpy changed(&autoBackup, &ContactsAutoBackup::changed);

    test::await(autoBackup.load());
    EXPECT_FALSE(autoBackup.isOn());
    EXPECT_EQ(autoBackup.last(), std::nullopt);

    ASSERT_TRUE(prefs.setBool(ContactsAutoBackup::onKey, true));
    ASSERT_TRUE(prefs.setInt(ContactsAutoBackup::lastKey, 1765000000123));
    test::await(autoBackup.load());
    EXPECT_TRUE(autoBackup.isOn());
    EXPECT_EQ(autoBackup.last(), QDateTime::fromMSecsSinceEpoch(1765000000123));
    EXPECT_EQ(changed.count(), 2);
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}
