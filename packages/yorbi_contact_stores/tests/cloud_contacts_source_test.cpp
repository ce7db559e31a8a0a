/*
 * Tests how the contacts cache chooses its source once useCloudContactsOffPhone is set. Signed
 * out, it falls back to a scripted file picker; signed in, it reads the member's newest backup
 * from the fake service. The fixture installs its own cache as ContactsCache::current and resets
 * the static hooks afterwards. freshNames clears the cache before each read so every check fetches
 * again, and the picker's call count shows which path ran. The last tests check that contacts
 * fetched for one member do not stay in the cache once that member logs out or another signs in.
 */
#include "backup_fixture.h"

#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_contact_stores/services/cloud_contacts_source.h"
#include "yorbi_device/services/contacts_cache.h"

#include "tests/support/async.h"
#include "tests/support/debug_lines.h"
#include "tests/support/scripted_file_picker.h"

#include <QStringList>

using namespace yorbi;
using yorbi::test::FakeAnswer;
using yorbi::test::Fault;

namespace {

// Builds a contact in the shape the backup service stores: an id, a name and a single phone whose
// raw and label fields are JSON null.
Json contact(const std::string &id, const std::string &name, const std::string &number)
{
    return Json{{"id", id}, {"name", name}, {"phones", {{{"number", number}, {"raw", nullptr}, {"label", nullptr}}}}};
}

// Keeps the names in the order the cache returned them, so the tests compare order as well as
// membership.
QStringList namesOf(const QList<ContactEntry> &entries)
{
    QStringList names;
    for (const ContactEntry &entry : entries)
        names.append(entry.name);
    return names;
}

class CloudContactsSourceTest : public test::BackupServiceTest
{
protected:
    // The destructor resets both static members, so no later test reaches this fixture's destroyed
    // cache or its picker hook.
    CloudContactsSourceTest()
    {
        ContactsCache::current = &cache;
        useCloudContactsOffPhone();
    }
    ~CloudContactsSourceTest() override
    {
        ContactsCache::pickContacts = nullptr;
        ContactsCache::current = nullptr;
    }

    YorbiAccount &account() { return YorbiAccount::instance(); }

    // A member with one backup of the contacts named; gives the member's user id.
    qint64 memberWithBackup(const QString &handle, const QStringList &names)
    {
        // Every member gets the same password that signIn sends. The n-th name gets id n and
        // number +1555010 followed by 1000+n, for example +15550101000 for the first.
        const qint64 userId = accounts.addAccount(handle, QStringLiteral("long enough"));
        Json contacts = Json::array();
        for (qsizetype n = 0; n < names.size(); ++n)
            contacts.push_back(contact(std::to_string(n), names[n].toStdString(), "+1555010" + std::to_string(1000 + n)));
        backups.addBackup(userId, contacts, clock.now());
        return userId;
    }

    void signIn(qint64 userId)
    {
        // Waits until sign-in finishes, so the next cache read already sees the signed-in member.
        test::await(account().signIn(accounts.account(userId).loginHandle, QString::number(userId), QStringLiteral("long enough"), true));
    }

    // Reads the cache's contacts afresh; nothing when it fails.
    std::optional<QStringList> freshNames()
    {
        // Without this, a read would return what an earlier read left instead of asking the source
        // again.
        cache.clear();
        try {
            return namesOf(test::await(cache.contacts()));
        } catch (const ContactsUnavailable &) {
            return std::nullopt;
        }
    }

    test::ScriptedFilePicker picker;
    ContactsCache cache;
    test::DebugLines debug;
};

} // namespace

TEST_F(CloudContactsSourceTest, SignedOutTheFileDialogOpens)
{
    picker.answerCancel();
    EXPECT_EQ(freshNames(), std::nullopt);
    EXPECT_EQ(picker.calls(), 1);
    // Signed out, the backup list is never requested.
    EXPECT_TRUE(service.requestsTo("GET", QStringLiteral("/api/contacts/backups")).isEmpty());
}

TEST_F(CloudContactsSourceTest, SignedInTheContactsAreTheNewestBackup)
{
    const qint64 userId = memberWithBackup(QStringLiteral("sunny"), {QStringLiteral("Old")});
    // This second backup is one minute newer, so "Old" must not appear. It lists Bo before Ann,
    // yet the expected names come back as Ann then Bo.
    backups.addBackup(userId, Json::array({contact("1", "Bo", "+15550100002"), contact("2", "Ann", "+15550100001")}), clock.now().addSecs(60));
    signIn(userId);

    EXPECT_EQ(freshNames(), QStringList({QStringLiteral("Ann"), QStringLiteral("Bo")}));
    EXPECT_EQ(picker.calls(), 0);
    EXPECT_TRUE(cache.repository().holdsServerContacts());
}

TEST_F(CloudContactsSourceTest, NoBackupAnEmptyNewestOneOrAFailureOpenTheFileDialog)
{
    // A member with no backup at all gets the file picker.
    const qint64 userId = accounts.addAccount(QStringLiteral("sunny"), QStringLiteral("long enough"));
    signIn(userId);
    picker.answerCancel();
    EXPECT_EQ(freshNames(), std::nullopt);
    EXPECT_EQ(picker.calls(), 1);

    backups.addBackup(userId, Json::array({contact("1", "Ann", "+15550100001")}), clock.now());
    // The newest backup is empty, so the older backup holding Ann is not used either and the
    // picker opens again.
    backups.addBackup(userId, Json::array(), clock.now().addSecs(60));
    picker.answerCancel();
    EXPECT_EQ(freshNames(), std::nullopt);
    EXPECT_EQ(picker.calls(), 2);

    // The error text from the 404 body is written to the debug log with the "cloud contacts: "
    // prefix, and the picker is still offered.
    service.route("GET", QStringLiteral("/api/contacts/backups"), FakeAnswer::json({{"error", "Backups are resting."}}, 404));
    picker.answerCancel();
    EXPECT_EQ(freshNames(), std::nullopt);
    EXPECT_EQ(picker.calls(), 3);
    EXPECT_TRUE(debug.lines().contains(QStringLiteral("cloud contacts: Backups are resting."))) << debug.lines().join(u'\n').toStdString();
}

TEST_F(CloudContactsSourceTest, OneMembersCloudContactsLeaveTheCacheWhenTheMemberChanges)
{
    const qint64 ann = memberWithBackup(QStringLiteral("ann"), {QStringLiteral("Ann's friend")});
    const qint64 bo = memberWithBackup(QStringLiteral("bo"), {QStringLiteral("Bo's friend")});
    const qint64 cy = memberWithBackup(QStringLiteral("cy"), {QStringLiteral("Cy's friend")});
    signIn(ann);
    ASSERT_EQ(namesOf(test::await(cache.contacts())), QStringList({QStringLiteral("Ann's friend")}));

    // Logging out must empty both the in-memory index and the stored raw contacts.
    test::await(account().logOut());
    EXPECT_EQ(cache.index(), nullptr);
    EXPECT_TRUE(test::await(cache.repository().loadRaw()).isEmpty());

    signIn(bo);
    EXPECT_EQ(namesOf(test::await(cache.contacts())), QStringList({QStringLiteral("Bo's friend")}));

    // Another member signing in on this device, without a log-out between.
    signIn(cy);
    // The member changes without a log-out, and the index is dropped anyway, so the next read
    // fetches Cy's backup rather than Bo's.
    EXPECT_EQ(cache.index(), nullptr);
    EXPECT_EQ(namesOf(test::await(cache.contacts())), QStringList({QStringLiteral("Cy's friend")}));
    EXPECT_EQ(picker.calls(), 0);
}

TEST_F(CloudContactsSourceTest, ABackupThatArrivesAfterTheMemberLeftIsNotUsed)
{
    const qint64 ann = memberWithBackup(QStringLiteral("ann"), {QStringLiteral("Ann's friend")});
    signIn(ann);
    // The download of a single backup hangs until releaseHeld, which leaves time to log out while
    // it is in flight.
    service.setFault("GET", QStringLiteral("/api/contacts/backups/{id}"), Fault::hang());
    picker.answerCancel();

    cache.clear();
    bool failed = false;
    bool done = false;
    // Runs as its own coroutine so the test can act while the read waits; failed and done record
    // how it ended.
    auto reading = [&]() -> QCoro::Task<> {
        try {
            co_await cache.contacts();
        } catch (const ContactsUnavailable &) {
            failed = true;
        }
        done = true;
    };
    QCoro::Task<> task = reading();
    // Log out only once the download request is actually being held.
    ASSERT_TRUE(test::processUntil([&] { return service.heldCount() == 1; }));
    test::await(account().logOut());
    // The answer arrives after the member has left. The cache must discard it and fall back to the
    // picker, which cancels, so the read fails.
    service.releaseHeld();
    ASSERT_TRUE(test::processUntil([&] { return done; }));

    EXPECT_TRUE(failed);
    EXPECT_EQ(picker.calls(), 1);
    // Nothing from the late answer may be marked as server contacts in the repository.
    EXPECT_FALSE(cache.repository().holdsServerContacts());
}
