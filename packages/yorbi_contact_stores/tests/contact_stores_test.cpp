/*
 * Tests ContactStores, which lists where contacts can be kept and works between those stores: this
 * phone, Yorbi Cloud holding the newest backup, each older backup, and account places. It also
 * covers backing up, copying, finding duplicates, emptying and deleting. The StoresTest fixture
 * scripts the phone read through nextRead, counts reads in reads, and exposes a fake service whose
 * requests and posted bodies can be inspected. Store failures surface as ContactStoreException
 * carrying a user-facing message. Downloaded backup contents are held as books keyed by backup id,
 * and several tests check that a book is forgotten on sign-out, member change, re-upload or
 * deletion.
 */
#include "stores_fixture.h"

#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_api_client/services/api_exception.h"
#include "yorbi_contact_stores/services/contact_store_exception.h"
#include "yorbi_contact_stores/services/contacts_auto_backup.h"

#include <QSignalSpy>

using namespace yorbi;
using test::StoresTest;

namespace {

// Reduces stores to their keys, such as "phone", "cloud" or "backup:7", so order and membership
// are compared in one step.
QStringList keysOf(const QList<ContactStore> &list)
{
    QStringList keys;
    for (const ContactStore &store : list)
        keys.append(store.key());
    return keys;
}

// The failure text of a task that must fail with a store failure.
template<typename T>
QString storeFailureOf(QCoro::Task<T> &&task)
{
    // Only ContactStoreException is caught here; any other exception propagates and fails the
    // test. A task that succeeds yields a marker text that none of the expected messages match.
    try {
        test::await(std::move(task));
    } catch (const ContactStoreException &error) {
        return error.message();
    }
    return QStringLiteral("(no store failure)");
}

ContactEntry entry(const QString &id, const QString &name, const QStringList &numbers, ContactInfoPtr info = nullptr)
{
    // The fourth field stays empty; info is optional and, in the duplicate test, carries a Yorbi
    // contact id.
    return ContactEntry{id, name, numbers, std::nullopt, std::move(info)};
}

} // namespace

TEST_F(StoresTest, PhoneGivesTheCachedContactsAndReadsAgainOnlyWhenFresh)
{
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+1 555 010 0001")})};
    const QList<ContactEntry> first = test::await(stores.phone());
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.first().name, QStringLiteral("Ann"));

    nextRead = QList{raw(QStringLiteral("2"), QStringLiteral("Bo"), {QStringLiteral("+1 555 010 0002")})};
    // Without fresh, the cached Ann comes back and reads stays at 1. phone(true) reads again and
    // picks up Bo.
    EXPECT_EQ(test::await(stores.phone()).first().name, QStringLiteral("Ann"));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(test::await(stores.phone(true)).first().name, QStringLiteral("Bo"));
    EXPECT_EQ(reads, 2);
}

TEST_F(StoresTest, ACancelledPickBecomesAStoreFailureWithTheCachesMessage)
{
    // The cache's message for the cancelled pick starts the store failure's text.
    EXPECT_TRUE(storeFailureOf(stores.phone(true)).startsWith(QStringLiteral("Pick a contacts file to compare.")));
}

TEST_F(StoresTest, ASourceWithoutNumbersGivesNoContacts)
{
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {})};
    // A contact with no numbers is dropped, which leaves an empty list rather than a failure.
    EXPECT_TRUE(test::await(stores.phone(true)).isEmpty());
}

TEST_F(StoresTest, AllIsThisPhoneThenYorbiCloudHoldingTheNewestThenTheOlderBackups)
{
    // Signed out, only the phone store exists and the backup list is not requested.
    EXPECT_EQ(keysOf(test::await(stores.all())), QStringList{QStringLiteral("phone")});
    EXPECT_TRUE(service.requestsTo("GET", QStringLiteral("/api/contacts/backups")).isEmpty());

    const qint64 user = signIn();
    const qint64 oldest = addBackup(user, {stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    const qint64 middle = addBackup(user, {});
    const qint64 newest = addBackup(user, {});
    // Backups are added oldest first, so newest is the cloud store. The older ones follow newest
    // first as backup stores, middle before oldest, and empty backups are listed too.
    const QList<ContactStore> all = test::await(stores.all());
    EXPECT_EQ(keysOf(all), (QStringList{QStringLiteral("phone"), QStringLiteral("cloud"),
                                        QStringLiteral("backup:%1").arg(middle), QStringLiteral("backup:%1").arg(oldest)}));
    EXPECT_EQ(all[1].heldBackup()->id, newest);
    EXPECT_EQ(all[1].title(), QStringLiteral("Yorbi Cloud"));
    EXPECT_TRUE(all[3].title().startsWith(QStringLiteral("Backup of ")));
    EXPECT_EQ(all[3].color(), QColor::fromRgba(0xFFAD1457));
}

TEST_F(StoresTest, AllWithTheServerFailingGivesYorbiCloudWithoutABackupAndOneDebugLine)
{
    signIn();
    service.setFault("GET", QStringLiteral("/api/contacts/backups"), test::Fault::serverError(500));
    // A 500 on the backup list does not fail all(). The cloud store still appears without a
    // backup, and a line with the "contact stores: " prefix is logged.
    const QList<ContactStore> all = run(stores.all());
    EXPECT_EQ(keysOf(all), (QStringList{QStringLiteral("phone"), QStringLiteral("cloud")}));
    EXPECT_FALSE(all[1].heldBackup().has_value());
    EXPECT_TRUE(debug.any(QStringLiteral("contact stores: ")));
}

TEST_F(StoresTest, StoresAreEqualByKeyWhateverBackupTheCloudHolds)
{
    // Backups 7 and 8 differ in every field. Cloud stores compare by key alone, so they equal each
    // other and a cloud without a backup, but never the backup store of the same backup.
    const ContactBackup first{7, QDateTime::currentDateTime(), 3, false};
    const ContactBackup second{8, QDateTime::currentDateTime(), 5, true};
    EXPECT_EQ(ContactStore::cloud(first), ContactStore::cloud(second));
    EXPECT_EQ(ContactStore::cloud(first), ContactStore::cloud(std::nullopt));
    EXPECT_NE(ContactStore::cloud(first), ContactStore::backup(first));
    EXPECT_EQ(ContactStore::backup(first).key(), QStringLiteral("backup:7"));
    // A place key is "place:", then the account type, then the name.
    EXPECT_EQ(ContactStore::place({QStringLiteral("Work"), QStringLiteral("com.google")}).key(),
              QStringLiteral("place:com.google:Work"));
}

TEST(ContactStoreTest, PlaceColoursFollowTheAccountTypeThenTheServiceLabel)
{
    const struct
    {
        const char *type;
        std::optional<QRgb> colour;
    } cases[] = {
        {"org.calderwisp.cloud", 0xFFD67FE6},
        {"COM.GOOGLE", 0xFFEA4335},
        {"com.google.work", 0xFF34A853},
        {"", 0xFF607D8B},
        {"org.example.unknown", std::nullopt},
    };
    // The first field is always empty here, so only the type decides. "COM.GOOGLE" shows the type
    // is matched regardless of case, an empty type has its own colour, and an unknown type gets
    // none.
    for (const auto &c : cases) {
        const std::optional<QColor> colour = ContactStore::colorOf({QString(), QString::fromLatin1(c.type)});
        EXPECT_EQ(colour, c.colour ? std::optional(QColor::fromRgba(*c.colour)) : std::nullopt) << c.type;
    }
}

TEST_F(StoresTest, BackUpNowSendsTheContactsReadAfreshAsTheNewNewestBackup)
{
    const qint64 user = signIn();
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+1 555 010 0001")}),
                     raw(QStringLiteral("2"), QStringLiteral("Bo"), {QStringLiteral("+1 555 010 0002")})};
    // backupNow reads the phone itself (reads becomes 1) and uploads both contacts.
    const BackupReceipt receipt = test::await(stores.backupNow());
    EXPECT_EQ(receipt, (BackupReceipt{2, 0}));
    EXPECT_EQ(reads, 1);

    const QList<Json> sent = bodiesTo("POST", QStringLiteral("/api/contacts"));
    ASSERT_EQ(sent.size(), 1);
    // A manual backup omits the "automatic" field, and numbers are sent with their spaces removed.
    EXPECT_FALSE(sent[0].contains("automatic"));
    EXPECT_EQ(sent[0]["contacts"][0]["name"], "Ann");
    EXPECT_EQ(sent[0]["contacts"][1]["phones"][0]["number"], "+15550100002");
    ASSERT_EQ(backupsOf(user).size(), 1);
    // The cloud store now holds the backup just made.
    EXPECT_EQ(test::await(stores.cloud()).heldBackup()->id, backupsOf(user).first().id);
}

TEST_F(StoresTest, BackUpNowRefusesWithoutNumbersAndSignedOutBeforeAnyUpload)
{
    signIn();
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {})};
    // Numberless contacts are refused. Signed out is refused too, although the phone is still
    // read, so reads reaches 2; no POST is sent in either case.
    EXPECT_EQ(storeFailureOf(stores.backupNow()), QStringLiteral("There are no contacts with phone numbers to back up."));

    signOut();
    nextRead = QList{raw(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+1 555 010 0001")})};
    EXPECT_EQ(storeFailureOf(stores.backupNow()), QStringLiteral("Sign in with your Yorbi ID to use Yorbi Cloud."));
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(service.requestsTo("POST", QStringLiteral("/api/contacts")).isEmpty());
}

TEST_F(StoresTest, CopyRefusesTheSameStoreAndATargetThatCannotTakeContacts)
{
    // Both refusals come before any read. The first copies a store onto itself; the second targets
    // a cloud store holding no backup, with nobody signed in.
    EXPECT_EQ(storeFailureOf(stores.copy(ContactStore::cloud(std::nullopt), std::nullopt, true, ContactStore::cloud(std::nullopt))),
              QStringLiteral("Pick another store to copy to."));
    EXPECT_EQ(storeFailureOf(stores.copy(ContactStore::phone(), std::nullopt, true, ContactStore::cloud(std::nullopt))),
              QStringLiteral("Yorbi Cloud cannot take contacts here."));
    EXPECT_EQ(reads, 0);
}

TEST_F(StoresTest, CopyIntoTheCloudLeavesOutPeopleAlreadyThere)
{
    const qint64 user = signIn();
    addBackup(user, {stored(QStringLiteral("c1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")}),
                       stored(QStringLiteral("c2"), QStringLiteral("Bo"), {QStringLiteral("+15550100002")})});
    const ContactStore cloud = test::await(stores.cloud());

    // Everyone shares a number with the cloud: nothing to send.
    const QList<ContactEntry> known{entry(QStringLiteral("p1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")}),
                                    entry(QStringLiteral("p2"), QStringLiteral("Bo B"), {QStringLiteral("+15550100002"), QStringLiteral("+15550109999")})};
    // Given entries, the phone is not read. Bo B shares only one of its two numbers with the cloud
    // and has a different name, yet both entries count as already there, so nothing is posted.
    const CopyResult none = test::await(stores.copy(ContactStore::phone(), known, true, cloud));
    EXPECT_EQ(none.describe(cloud), QStringLiteral("Copied 0 contacts to Yorbi Cloud; 2 already there."));
    EXPECT_TRUE(service.requestsTo("POST", QStringLiteral("/api/contacts")).isEmpty());

    // A newcomer goes up with what the cloud had; a later candidate sharing its number is left out.
    nextRead = QList{raw(QStringLiteral("p1"), QStringLiteral("Ann"), {QStringLiteral("+1 555 010 0001")}),
                     raw(QStringLiteral("p3"), QStringLiteral("Cy"), {QStringLiteral("+1 555 010 0003")}),
                     raw(QStringLiteral("p4"), QStringLiteral("Cy again"), {QStringLiteral("+1 555 010 0003")})};
    // With no entries, the phone is read. Ann matches the cloud, Cy is new, and Cy again shares
    // Cy's number, so it is counted as already there with Ann. The upload is the cloud's two
    // contacts, ids kept, followed by Cy.
    const CopyResult result = test::await(stores.copy(ContactStore::phone(), std::nullopt, true, cloud));
    EXPECT_EQ(result.copied, 1);
    EXPECT_EQ(result.alreadyThere, 2);
    EXPECT_EQ(result.describe(cloud), QStringLiteral("Copied 1 contact to Yorbi Cloud; 2 already there."));
    const QList<Json> sent = bodiesTo("POST", QStringLiteral("/api/contacts"));
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(sent[0]["contacts"].size(), 3u);
    EXPECT_EQ(sent[0]["contacts"][0]["id"], "c1");
    EXPECT_EQ(sent[0]["contacts"][2]["name"], "Cy");
    EXPECT_FALSE(sent[0].contains("automatic"));
}

TEST_F(StoresTest, CopyFromAnOlderBackupSendsItsStoredObjectsUnchanged)
{
    const qint64 user = signIn();
    Json kept = stored(QStringLiteral("k1"), QStringLiteral("Kim"), {QStringLiteral("+15550100007")});
    kept["emails"] = Json::array({{{"address", "kim@example.org"}, {"label", "work"}}});
    kept["places"] = Json::array({{{"type", "com.google"}, {"name", "kim@example.org"}}});
    const qint64 older = addBackup(user, {kept});
    addBackup(user, {stored(QStringLiteral("c1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    const QList<ContactStore> all = test::await(stores.all());
    ASSERT_EQ(all.size(), 3);
    ASSERT_EQ(all[2].heldBackup()->id, older);

    // The older backup is the source and the cloud holding the newer one is the target. Kim goes
    // up after Ann.
    const CopyResult result = test::await(stores.copy(all[2], std::nullopt, true, all[1]));
    EXPECT_EQ(result.copied, 1);
    const QList<Json> sent = bodiesTo("POST", QStringLiteral("/api/contacts"));
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(sent[0]["contacts"].size(), 2u);
    // Cleaned on the way out, but with every field the backup kept.
    EXPECT_EQ(sent[0]["contacts"][1]["id"], "k1");
    EXPECT_EQ(sent[0]["contacts"][1]["emails"], kept["emails"]);
    EXPECT_EQ(sent[0]["contacts"][1]["places"], kept["places"]);
}

TEST_F(StoresTest, DuplicatesGroupByTrimmedLowerCaseNameAndTheSetOfNumbers)
{
    const auto withYorbiId = [](qint64 id) {
        return std::make_shared<const ContactInfo>(ContactInfo({}, {}, {}, {}, {}, id));
    };
    const QList<ContactEntry> entries{
        entry(QStringLiteral("1"), QStringLiteral("Ann "), {QStringLiteral("+15550100002"), QStringLiteral("+15550100001")}),
        entry(QStringLiteral("2"), QStringLiteral("ann"), {QStringLiteral("+15550100001"), QStringLiteral("+15550100002")}),
        entry(QStringLiteral("3"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")}),
        entry(QStringLiteral("4"), QStringLiteral("Nobody"), {}),
        entry(QStringLiteral("5"), QStringLiteral("Nobody"), {}),
    };
    // Names are trimmed and lower-cased and numbers are compared as a set, so entries 1 and 2
    // match, while 3 has fewer numbers and differs. Without numbers the id decides: 4 and 5
    // differ, but a second entry with id 4 named " nobody" matches 4.
    EXPECT_EQ(ContactStores::duplicateKey(entries[0]), ContactStores::duplicateKey(entries[1]));
    EXPECT_NE(ContactStores::duplicateKey(entries[0]), ContactStores::duplicateKey(entries[2]));
    EXPECT_NE(ContactStores::duplicateKey(entries[3]), ContactStores::duplicateKey(entries[4]));
    EXPECT_EQ(ContactStores::duplicateKey(entries[3]), ContactStores::duplicateKey(entry(QStringLiteral("4"), QStringLiteral(" nobody"), {})));
    // Without numbers the Yorbi contact id, when set, stands in for the id.
    EXPECT_EQ(ContactStores::duplicateKey(entry(QStringLiteral("4"), QStringLiteral("Nobody"), {}, withYorbiId(9))),
              ContactStores::duplicateKey(entry(QStringLiteral("5"), QStringLiteral("Nobody"), {}, withYorbiId(9))));
}

TEST_F(StoresTest, RemoveDuplicatesInTheCloudUploadsTheBookAgainAndCountsWithinTheExtraCopies)
{
    // A group of one has no extra copy, so it counts 0 even on the phone. A real pair there fails,
    // because the phone cannot be cleaned.
    EXPECT_EQ(test::await(stores.removeDuplicates(ContactStore::phone(), {{entry(QStringLiteral("1"), QStringLiteral("A"), {})}})), 0);
    EXPECT_EQ(storeFailureOf(stores.removeDuplicates(ContactStore::phone(), {{entry(QStringLiteral("1"), QStringLiteral("A"), {}),
                                                                               entry(QStringLiteral("2"), QStringLiteral("A"), {})}})),
              QStringLiteral("This phone (all places) cannot be cleaned up here."));

    const qint64 user = signIn();
    const Json ann = stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")});
    Json annAgain = ann;
    annAgain["id"] = "2";
    // Ann appears three times (ids 1, 2 and 1 again) and Bo once, which gives one group of three.
    addBackup(user, {ann, annAgain, ann, stored(QStringLiteral("3"), QStringLiteral("Bo"), {QStringLiteral("+15550100003")})});
    const ContactStore cloud = test::await(stores.cloud());
    const QList<QList<ContactEntry>> groups = test::await(stores.duplicates(cloud));
    ASSERT_EQ(groups.size(), 1);
    ASSERT_EQ(groups[0].size(), 3);
    // Finding duplicates downloaded the cloud's backup as a book.
    EXPECT_TRUE(stores.hasBook(cloud.heldBackup()->id));

    // The server keeps each of them once.
    EXPECT_EQ(test::await(stores.removeDuplicates(cloud, groups)), 2);
    EXPECT_EQ(bodiesTo("POST", QStringLiteral("/api/contacts")).at(0)["contacts"].size(), 4u);
    EXPECT_FALSE(stores.hasBook(cloud.heldBackup()->id));
}

TEST_F(StoresTest, EmptyCloudStoresAnEmptyBackupAndKeepsTheOlderOnes)
{
    const qint64 user = signIn();
    // Even with no backup held, an empty backup is posted and 0 returned. Emptying after Ann's
    // backup posts a second empty one and returns 1, leaving three backups.
    EXPECT_EQ(test::await(stores.emptyCloud(ContactStore::cloud(std::nullopt))), 0);
    addBackup(user, {stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    EXPECT_EQ(test::await(stores.emptyCloud(test::await(stores.cloud()))), 1);
    const QList<Json> sent = bodiesTo("POST", QStringLiteral("/api/contacts"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1]["contacts"], Json::array());
    EXPECT_EQ(backupsOf(user).size(), 3);
    // The cloud now holds the newest backup, which is empty.
    EXPECT_TRUE(test::await(stores.load(test::await(stores.cloud()))).isEmpty());
}

TEST_F(StoresTest, DeleteBackupForgetsItsDownloadedContents)
{
    const qint64 user = signIn();
    addBackup(user, {stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    const ContactStore cloud = test::await(stores.cloud());
    EXPECT_EQ(test::await(stores.load(cloud)).size(), 1);
    EXPECT_TRUE(stores.hasBook(cloud.heldBackup()->id));
    // Deleting removes the backup on the server and the downloaded book with it.
    test::await(stores.deleteBackup(*cloud.heldBackup()));
    EXPECT_FALSE(stores.hasBook(cloud.heldBackup()->id));
    EXPECT_TRUE(backupsOf(user).isEmpty());
}

TEST_F(StoresTest, ABackupReadForOneMemberIsNeverShownToTheNext)
{
    const qint64 first = signIn(QStringLiteral("sunny"));
    addBackup(first, {stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    const ContactStore firstCloud = test::await(stores.cloud());
    EXPECT_EQ(test::await(stores.load(firstCloud)).size(), 1);

    signOut();
    // Signing out forgets the first member's book.
    EXPECT_FALSE(stores.hasBook(firstCloud.heldBackup()->id));
    signIn(QStringLiteral("rainy"));
    // The other member's backup is not there for this one: the service is asked, and refuses.
    EXPECT_THROW(test::await(stores.load(firstCloud)), ApiException);
}

TEST_F(StoresTest, ABackupThatArrivesAfterTheMemberChangedIsDropped)
{
    const qint64 first = signIn(QStringLiteral("sunny"));
    addBackup(first, {stored(QStringLiteral("1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")})});
    const ContactStore cloud = test::await(stores.cloud());
    // The download answers only after five seconds of the test clock, which leaves time to change
    // the member.
    service.setFault("GET", QStringLiteral("/api/contacts/backups/{id}"), test::Fault::delayed(std::chrono::seconds(5)));

    QString failure;
    bool done = false;
    // Records the error text and completion, so the test can inspect how the dropped read ended.
    auto reading = [](ContactStores &stores, ContactStore store, QString *failureOut, bool *doneOut) -> QCoro::Task<> {
        try {
            co_await stores.load(store);
        } catch (const std::exception &error) {
            *failureOut = QString::fromUtf8(error.what());
        }
        *doneOut = true;
    };
    reading(stores, cloud, &failure, &done);
    // Log out only once the download request has been sent.
    test::processUntil([&] { return !service.requestsTo("GET", QStringLiteral("/api/contacts/backups/%1").arg(cloud.heldBackup()->id)).isEmpty(); });
    // Signed out here only: the service still answers the request under way.
    test::await(YorbiAccount::instance().logOut(true, false));
    // Half-second steps, at most 40 (20 seconds), let the delayed answer arrive after the log-out.
    for (int step = 0; step < 40 && !done; ++step) {
        clock.advance(500);
        test::processUntil([&] { return done; }, 50);
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(failure, QStringLiteral("The Yorbi ID changed while the backup was read. Try again."));
    // The late answer is not kept as a book.
    EXPECT_FALSE(stores.hasBook(cloud.heldBackup()->id));
}

TEST(CopyResultTest, CountsAndDescriptions)
{
    // Only 1 takes the singular.
    EXPECT_EQ(CopyResult::count(0), QStringLiteral("0 contacts"));
    EXPECT_EQ(CopyResult::count(1), QStringLiteral("1 contact"));
    EXPECT_EQ(CopyResult::count(12), QStringLiteral("12 contacts"));
    const ContactStore cloud = ContactStore::cloud(std::nullopt);
    // The fields are copied, already there, could not be written, and with no number the cloud
    // takes. A part whose count is 0 is left out of the description.
    EXPECT_EQ((CopyResult{3, 2, 0, 0}).describe(cloud), QStringLiteral("Copied 3 contacts to Yorbi Cloud; 2 already there."));
    EXPECT_EQ((CopyResult{1, 0, 4, 2}).describe(cloud),
              QStringLiteral("Copied 1 contact to Yorbi Cloud; 4 could not be written; 2 with no number the cloud takes."));
}
