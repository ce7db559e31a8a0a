/*
 * Tests the shared ContactsAutoBackup instance on top of StoresTest: its on switch and last-backup
 * time kept in prefs, the fingerprint of a set of contacts, and maybeRun. maybeRun reads the
 * phone's contacts at most once in 24 hours, uploads them only when their fingerprint differs from
 * the stored one, and records the check time, backup time and fingerprint under their keys. Tests
 * move time with the fixture clock and choose what a read returns through nextRead. They count
 * reads with reads, and they see uploads as the POST bodies the fake service recorded. Each test
 * brings the instance into its state with turnOn or load before calling maybeRun.
 */
#include "stores_fixture.h"

#include "yorbi_contact_stores/services/contacts_auto_backup.h"

#include <QSignalSpy>

using namespace yorbi;
using test::StoresTest;

namespace {

// One hour in milliseconds, 3,600,000, the unit the fixture clock is advanced by.
constexpr qint64 hourMs = 60 * 60 * 1000;

class AutoBackupTest : public StoresTest
{
protected:
    AutoBackupTest()
    {
        // Every test starts with one readable contact whose number is written with spaces; test
        // 117 shows it is fingerprinted as "+15550100001", so numbers are normalised between the
        // read and the fingerprint.
        nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+1 555 010 0001")})};
    }

    // Turns automatic backup on for a signed-in member.
    void turnOn()
    {
        // The member id is kept so that backupsOf(user) can find what the server stored for them.
        user = signIn();
        test::await(autoBackup.setOn(true));
    }
    // Re-read from the recorded requests on every call, so a count always covers every POST made
    // so far.
    QList<Json> uploads() const { return bodiesTo("POST", QStringLiteral("/api/contacts")); }

    // A reference to the one shared instance, not a fresh object, so state set by one call is seen
    // by the next.
    ContactsAutoBackup &autoBackup = ContactsAutoBackup::instance();
    qint64 user = 0;
};

ContactEntry entry(const QString &name, const QStringList &numbers)
{
    // The id is left empty because, as the 24-hour test shows, a different id alone does not
    // change the fingerprint.
    return ContactEntry{QString(), name, numbers, std::nullopt, nullptr};
}

} // namespace

// The expected texts are "count:hash". The two-contact case lists Bo before Ann, and the name with
// a non-ASCII letter checks that such names hash without trouble.
TEST(ContactsAutoBackupFingerprintTest, CountAndFnv1aOfTheSortedLines)
{
    const struct
    {
        QList<ContactEntry> entries;
        const char *print;
    } cases[] = {
        {{}, "0:811c9dc5"},
        {{entry(QStringLiteral("Ann"), {QStringLiteral("+15550100001")})}, "1:51690479"},
        {{entry(QStringLiteral("Bo"), {QStringLiteral("+15550100002"), QStringLiteral("+15550100003")}),
          entry(QStringLiteral("Ann"), {QStringLiteral("+15550100001")})},
         "2:373748ed"},
        {{entry(QStringLiteral("Zoë"), {QStringLiteral("+4930123456")})}, "1:396983d6"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContactsAutoBackup::fingerprint(c.entries), QString::fromUtf8(c.print));
    // The numbers' own order counts; the contacts' order does not.
    EXPECT_NE(ContactsAutoBackup::fingerprint({entry(QStringLiteral("Bo"), {QStringLiteral("+15550100003"), QStringLiteral("+15550100002")})}),
              ContactsAutoBackup::fingerprint({entry(QStringLiteral("Bo"), {QStringLiteral("+15550100002"), QStringLiteral("+15550100003")})}));
}

TEST_F(AutoBackupTest, LoadReadsWhetherItIsOnAndTheLastBackup)
{
    // load emits changed on each call, so two loads give the count of 2 checked below.
    QSignalSpy changed(&autoBackup, &ContactsAutoBackup::changed);
    test::await(autoBackup.load());
    EXPECT_FALSE(autoBackup.isOn());
    EXPECT_EQ(autoBackup.last(), std::nullopt);

    // Values are written straight into prefs to stand for a state saved earlier.
    ASSERT_TRUE(prefs.setBool(ContactsAutoBackup::onKey, true));
    ASSERT_TRUE(prefs.setInt(ContactsAutoBackup::lastKey, 1765000000123));
    test::await(autoBackup.load());
    EXPECT_TRUE(autoBackup.isOn());
    EXPECT_EQ(autoBackup.last(), QDateTime::fromMSecsSinceEpoch(1765000000123));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AutoBackupTest, SetOnNotifiesBeforeItIsWritten)
{
    bool storedWhenTold = true;
    // The slot looks at prefs at the moment changed fires; finding no stored value proves the
    // signal comes before the write.
    QObject::connect(&autoBackup, &ContactsAutoBackup::changed,
                     [&] { storedWhenTold = prefs.getBool(ContactsAutoBackup::onKey).has_value(); });
    test::await(autoBackup.setOn(true));
    EXPECT_FALSE(storedWhenTold);
    EXPECT_EQ(prefs.getBool(ContactsAutoBackup::onKey), true);
}

TEST_F(AutoBackupTest, OffOrSignedOutReadsNothingAndTouchesNoSetting)
{
    // The first guard is being signed in with backup off; the second is being on while signed out.
    signIn();
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    signOut();
    test::await(autoBackup.setOn(true));
    // Taken after setOn, so only a write by maybeRun itself would show as a difference.
    const QStringList keysBefore = prefs.keys();
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(prefs.keys(), keysBefore);
}

TEST_F(AutoBackupTest, AChangedSetOfContactsIsBackedUpMarkedAutomatic)
{
    turnOn();
    QSignalSpy changed(&autoBackup, &ContactsAutoBackup::changed);
    EXPECT_TRUE(test::await(autoBackup.maybeRun(stores)));

    // One read: the contacts that were read are the ones sent and fingerprinted.
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(uploads().size(), 1);
    EXPECT_EQ(uploads()[0]["automatic"], true);
    EXPECT_EQ(uploads()[0]["contacts"][0]["name"], "Ann");
    ASSERT_EQ(backupsOf(user).size(), 1);
    EXPECT_TRUE(backupsOf(user)[0].automatic);
    // Backup time and check time are both the same clock instant, stored in milliseconds.
    EXPECT_EQ(autoBackup.last(), clock.now());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(prefs.getInt(ContactsAutoBackup::lastKey), clock.nowMs());
    EXPECT_EQ(prefs.getInt(ContactsAutoBackup::checkedKey), clock.nowMs());
    EXPECT_EQ(prefs.getString(ContactsAutoBackup::printKey),
              ContactsAutoBackup::fingerprint({entry(QStringLiteral("Ann"), {QStringLiteral("+15550100001")})}));
    EXPECT_FALSE(autoBackup.isRunning());
}

TEST_F(AutoBackupTest, OneCheckIn24HoursAndABackupOnlyWhenTheContactsChanged)
{
    turnOn();
    ASSERT_TRUE(test::await(autoBackup.maybeRun(stores)));

    // 23 hours 59 minutes later: no check at all.
    clock.advance(24 * hourMs - 60 * 1000);
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_EQ(reads, 1);

    // Exactly 24 hours: the same contacts, in another order of reading, are checked, not sent.
    clock.advance(60 * 1000);
    // Only the id differs from the first read, so the fingerprint matches and the check ends
    // without an upload, though it still moves checkedKey forward.
    nextRead = QList{raw(QStringLiteral("9"), QStringLiteral("Ann"), {QStringLiteral("+1 555 010 0001")})};
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(prefs.getInt(ContactsAutoBackup::checkedKey), clock.nowMs());
    EXPECT_EQ(uploads().size(), 1);

    // A day on, with a new contact: backed up.
    clock.advance(24 * hourMs);
    // nextRead is an optional list; appending a second contact changes the count and so the
    // fingerprint.
    nextRead->append(raw(QStringLiteral("2"), QStringLiteral("Bo"), {QStringLiteral("+1 555 010 0002")}));
    EXPECT_TRUE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_EQ(uploads().size(), 2);
}

TEST_F(AutoBackupTest, ACheckTimeInTheFutureCountsAsJustChecked)
{
    turnOn();
    // Two days ahead: a check time later than now blocks reading, so moving the clock back does
    // not start a check.
    ASSERT_TRUE(prefs.setInt(ContactsAutoBackup::checkedKey, clock.nowMs() + 48 * hourMs));
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_EQ(reads, 0);
}

TEST_F(AutoBackupTest, AReadThatGivesNothingIsNoCheck)
{
    turnOn();
    // With no read result the check is not recorded, so the next call tries again; a contact
    // without numbers is handled the same way.
    nextRead.reset();
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_FALSE(prefs.getInt(ContactsAutoBackup::checkedKey).has_value());
    EXPECT_TRUE(debug.any(QStringLiteral("auto backup: ")));

    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {})};
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_FALSE(prefs.getInt(ContactsAutoBackup::checkedKey).has_value());
    EXPECT_TRUE(uploads().isEmpty());
}

TEST_F(AutoBackupTest, AFailedUploadStillCountsAsTheDaysCheck)
{
    turnOn();
    // The check time is still written, but the fingerprint is not, so these contacts are not taken
    // as backed up.
    service.setFault("POST", QStringLiteral("/api/contacts"), test::Fault::serverError(500));
    EXPECT_FALSE(run(autoBackup.maybeRun(stores)));
    EXPECT_TRUE(prefs.getInt(ContactsAutoBackup::checkedKey).has_value());
    EXPECT_FALSE(prefs.getString(ContactsAutoBackup::printKey).has_value());
    EXPECT_TRUE(debug.any(QStringLiteral("auto backup: ")));
    EXPECT_FALSE(autoBackup.isRunning());
}

TEST_F(AutoBackupTest, ASecondCheckWhileOneRunsAnswersFalseAtOnce)
{
    turnOn();
    // Holding the POST for two seconds keeps the first run busy while the second call is made.
    service.setFault("POST", QStringLiteral("/api/contacts"), test::Fault::delayed(std::chrono::seconds(2)));
    bool firstDone = false;
    bool firstMade = false;
    // A lambda without captures that takes everything as parameters: a coroutine copies parameters
    // into its frame, but a capture would live in the temporary lambda object.
    auto first = [](ContactsAutoBackup &autoBackup, ContactStores &stores, bool *made, bool *done) -> QCoro::Task<> {
        *made = co_await autoBackup.maybeRun(stores);
        *done = true;
    };
    first(autoBackup, stores, &firstMade, &firstDone);
    // Waits until the first run has sent its POST, so it is surely in the middle of its work.
    test::processUntil([&] { return !uploads().isEmpty(); });
    EXPECT_TRUE(autoBackup.isRunning());
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_EQ(reads, 1);
    // Advances the clock 500 ms at a time, up to 10 seconds in all, so the delayed answer can
    // arrive and the first run can finish.
    for (int step = 0; step < 20 && !firstDone; ++step) {
        clock.advance(500);
        test::processUntil([&] { return firstDone; }, 50);
    }
    EXPECT_TRUE(firstMade);
}

TEST_F(AutoBackupTest, ABackupByHandCountsAsTheLastBackup)
{
    turnOn();
    test::await(stores.backupNow());
    // made records the phone's current contacts as backed up, so the check a day later finds
    // nothing new and the only upload is the manual one.
    test::await(autoBackup.made(test::await(stores.phone())));
    clock.advance(24 * hourMs);
    EXPECT_FALSE(test::await(autoBackup.maybeRun(stores)));
    EXPECT_EQ(uploads().size(), 1);
}
