/*
 * Tests ContactsBackupService against the fake backup server of BackupServiceTest. It checks
 * uploading, listing backups, reading one backup as a book, deleting one, and refusing a bad
 * token. The fixture signs in "sunny" for a bearer token. Tests can swap a route's answer with
 * FakeAnswer to feed the service unusual replies. backups shows what the server recorded for each
 * member.
 */
#include "backup_fixture.h"

#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include "tests/support/async.h"

using namespace yorbi;
using yorbi::test::FakeAnswer;

namespace {

Json contact(const std::string &id, const std::string &name, const std::string &number)
{
    return Json{{"id", id}, {"name", name}, {"phones", {{{"number", number}, {"raw", nullptr}, {"label", nullptr}}}}};
}

class ContactsBackupServiceTest : public test::BackupServiceTest
{
protected:
    // userId is filled by signedInToken so that stored backups can be looked up for this member.
    ContactsBackupServiceTest() { token = signedInToken(QStringLiteral("sunny"), &userId); }

    ContactsBackupService backupService;
    QString token;
    qint64 userId = 0;
};

} // namespace

TEST_F(ContactsBackupServiceTest, UploadSendsTheCleanedFormAndGivesTheReceipt)
{
    // " a1 " is trimmed to "a1" and repeats the last contact, and "No number" is refused. That
    // leaves three contacts sent and two kept, with one refused, which is what the receipt reads.
    const QList<Json> contacts{contact(" a1 ", "Ann", "+15550100001"), Json{{"name", "No number"}},
                               contact("b2", "", "+15550100002"), contact("a1", "Ann", "+15550100001")};
    const BackupReceipt receipt = test::await(backupService.upload(token, contacts));

    // The service keeps the repeated contact once.
    EXPECT_EQ(receipt, (BackupReceipt{2, 1}));
    ASSERT_EQ(backups.uploads().size(), 1);
    EXPECT_EQ(json::dump(backups.uploads().first()), ContactsBackupService::uploadForm(contacts, false).body);
    // The contact with an empty name went out named after its number.
    EXPECT_EQ(backups.uploads().first()["contacts"][1]["name"], "+15550100002");
    const test::RecordedRequest sent = service.requestsTo("POST", QStringLiteral("/api/contacts")).first();
    EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer ") + token.toUtf8());
    EXPECT_EQ(backups.backupsOf(userId).first().automatic, false);

    // The third argument marks the backup as automatic, both in the body and in what the server
    // stores.
    test::await(backupService.upload(token, contacts, true));
    EXPECT_TRUE(backups.uploads().last()["automatic"] == true);
    EXPECT_TRUE(backups.backupsOf(userId).last().automatic);
}

TEST_F(ContactsBackupServiceTest, AReceiptWithoutACountTakesTheNumberSent)
{
    // A reply without a contact count makes the service take the number sent, here 2, with no
    // refusals.
    service.route("POST", QStringLiteral("/api/contacts"), FakeAnswer::json({{"backupId", 3}}));
    const BackupReceipt receipt
        = test::await(backupService.upload(token, {contact("a", "Ann", "+15550100001"), contact("b", "Bo", "+15550100002")}));
    EXPECT_EQ(receipt, (BackupReceipt{2, 0}));

    // A count given as the text "1" is still read as a number.
    service.route("POST", QStringLiteral("/api/contacts"), FakeAnswer::json({{"contacts", "1"}}));
    EXPECT_EQ(test::await(backupService.upload(token, {contact("a", "Ann", "+15550100001")})).kept, 1);
}

TEST_F(ContactsBackupServiceTest, MoreThanTenThousandContactsAreRefusedBeforeAnyRequest)
{
    QList<Json> contacts;
    for (int n = 0; n < 10001; ++n)
        contacts.append(contact("c" + std::to_string(n), "Name " + std::to_string(n), "+1555" + std::to_string(1000000 + n)));
    try {
        test::await(backupService.upload(token, contacts));
        FAIL() << "sent";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.detail(), ContactsBackupService::tooManyContactsText);
        EXPECT_EQ(error.status, 0);
    }
    // No request reached the server, so the limit is checked before anything is sent.
    EXPECT_TRUE(service.requests().isEmpty());

    // With the last contact refused, 10000 are sent, exactly at the limit, and one is counted as
    // refused.
    contacts.last() = Json{{"name", "No number"}};
    const BackupReceipt receipt = test::await(backupService.upload(token, contacts));
    EXPECT_EQ(receipt, (BackupReceipt{10000, 1}));
}

TEST_F(ContactsBackupServiceTest, BackupsAreListedNewestFirstWithTheirTimesAndKinds)
{
    clock.setNow(QDateTime(QDate(2026, 3, 3), QTime(21, 5), Qt::UTC));
    test::await(backupService.upload(token, {contact("a", "Ann", "+15550100001"), contact("b", "Bo", "+15550100002")}));
    clock.setNow(QDateTime(QDate(2026, 3, 4), QTime(8, 30), Qt::UTC));
    test::await(backupService.upload(token, {contact("a", "Ann", "+15550100001")}, true));

    const QList<ContactBackup> list = test::await(backupService.backups(token));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].contacts, 1);
    EXPECT_TRUE(list[0].automatic);
    EXPECT_EQ(list[0].createdAt, QDateTime(QDate(2026, 3, 4), QTime(8, 30), Qt::UTC));
    // Times are handed back in local time, though they equal the UTC instants that were set.
    EXPECT_EQ(list[0].createdAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(list[1].contacts, 2);
    EXPECT_FALSE(list[1].automatic);
    EXPECT_EQ(list[1].when(), ContactsBackupService::stamp(QDateTime(QDate(2026, 3, 3), QTime(21, 5), Qt::UTC)));

    // Another member sees none of them.
    EXPECT_TRUE(test::await(backupService.backups(signedInToken(QStringLiteral("other")))).isEmpty());
}

TEST_F(ContactsBackupServiceTest, ListElementsAreReadLenientlyAndUnreadableOnesDropped)
{
    // Only 12 and 13 survive. Text ids and counts are read as numbers, but "true" as text reads as
    // not automatic. A time without a zone is read as local time, and "+02:00" shifts 10:00.250 to
    // 08:00.250 UTC. A missing count becomes 0. Entries are dropped when they lack a time, have an
    // unreadable id or time, or are not objects.
    service.route("GET", QStringLiteral("/api/contacts/backups"),
                  FakeAnswer::json({{"backups",
                                     {{{"id", "12"}, {"createdAt", "2026-03-02T09:00:00"}, {"contacts", "7"}, {"automatic", "true"}},
                                      {{"id", 13}, {"createdAt", "2026-03-02T10:00:00.250+02:00"}},
                                      {{"id", 14}},
                                      {{"id", "x"}, {"createdAt", "2026-03-02T09:00:00Z"}},
                                      {{"id", 15}, {"createdAt", "yesterday"}},
                                      "not a backup"}}}));
    const QList<ContactBackup> list = test::await(backupService.backups(token));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], (ContactBackup{12, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 7, false}));
    EXPECT_EQ(list[1].id, 13);
    EXPECT_EQ(list[1].createdAt, QDateTime(QDate(2026, 3, 2), QTime(8, 0, 0, 250), Qt::UTC));
    EXPECT_EQ(list[1].contacts, 0);

    // A backups value that is not a list gives an empty list, not an error.
    service.route("GET", QStringLiteral("/api/contacts/backups"), FakeAnswer::json({{"backups", "none"}}));
    EXPECT_TRUE(test::await(backupService.backups(token)).isEmpty());
}

TEST_F(ContactsBackupServiceTest, ABookHoldsTheBackupsContactsUnderUniqueIds)
{
    // Of five stored items the text item is dropped, leaving four entries. Empty numbers are
    // skipped but repeats stay. A number may come as an object or as text, and the 5 is dropped.
    // The second id "7" clashes with the first, so it becomes "7#2". Entries without an id take
    // "b<backupId>." plus their index in the stored list, 3 or 4, counting the dropped item.
    const Json stored = Json::array({
        {{"id", 7}, {"name", "Ann"}, {"numbers", {"+15550100001", "", "+15550100001"}}, {"firstName", "Ann"}},
        "not a contact",
        {{"id", "7"}, {"name", "Ann again"}, {"phones", {{{"number", "+15550100002"}}, "+15550100003", 5}}},
        {{"name", 4}, {"phones", "none"}, {"yorbiContactId", "9"}},
        {{"id", ""}, {"name", "Cy"}},
    });
    const qint64 backupId = backups.addBackup(userId, stored, clock.now());
    const BackupBook book = test::await(backupService.book(token, backupId));

    const QString fallback = QStringLiteral("b%1.").arg(backupId);
    ASSERT_EQ(book.entries.size(), 4);
    EXPECT_EQ(book.entries[0].id, QStringLiteral("7"));
    EXPECT_EQ(book.entries[0].numbers, QStringList({QStringLiteral("+15550100001"), QStringLiteral("+15550100001")}));
    EXPECT_EQ(book.entries[0].info->firstName(), QStringLiteral("Ann"));
    EXPECT_EQ(book.entries[1].id, QStringLiteral("7#2"));
    EXPECT_EQ(book.entries[1].numbers, QStringList({QStringLiteral("+15550100002"), QStringLiteral("+15550100003")}));
    EXPECT_EQ(book.entries[2].id, fallback + u'3');
    EXPECT_EQ(book.entries[2].name, QString());
    EXPECT_EQ(book.entries[2].info->yorbiContactId(), 9);
    EXPECT_EQ(book.entries[3].id, fallback + u'4');

    // raw keeps each entry's stored map under the entry's id, and rawMaps gives them back in
    // stored order.
    EXPECT_EQ(book.raw.size(), 4);
    EXPECT_EQ(book.raw.value(QStringLiteral("7#2")).dump(), stored[2].dump());
    const QList<Json> maps = book.rawMaps();
    EXPECT_EQ(maps.first().dump(), stored[0].dump());
    EXPECT_EQ(maps.last().dump(), stored[4].dump());

    // A contacts value that is an object rather than a list gives an empty book.
    service.route("GET", QStringLiteral("/api/contacts/backups/{id}"), FakeAnswer::json({{"contacts", Json::object()}}));
    EXPECT_TRUE(test::await(backupService.book(token, backupId)).isEmpty());
}

TEST_F(ContactsBackupServiceTest, DeleteTakesOneBackupOffAndAMissingOneFails)
{
    const qint64 older = backups.addBackup(userId, Json::array({contact("a", "Ann", "+15550100001")}), clock.now().addDays(-1));
    const qint64 newer = backups.addBackup(userId, Json::array(), clock.now());

    test::await(backupService.deleteBackup(token, older));
    const QList<ContactBackup> list = test::await(backupService.backups(token));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().id, newer);
    // The delete request is sent with an empty JSON object as its body.
    EXPECT_EQ(service.requestsTo("DELETE", QStringLiteral("/api/contacts/backups/%1").arg(older)).first().json().dump(), "{}");

    try {
        test::await(backupService.deleteBackup(token, older));
        FAIL() << "deleted twice";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.status, 404);
        EXPECT_EQ(error.detail(), QStringLiteral("That backup is not there."));
    }
    // Nobody reads or deletes another member's backup.
    const QString other = signedInToken(QStringLiteral("other"));
    // Another member's token can neither read nor delete this backup, and it is still there
    // afterwards.
    EXPECT_THROW(test::await(backupService.book(other, newer)), ApiException);
    EXPECT_THROW(test::await(backupService.deleteBackup(other, newer)), ApiException);
    EXPECT_EQ(backups.backupsOf(userId).size(), 1);
}

TEST_F(ContactsBackupServiceTest, CallsWithoutAValidTokenAreRefused)
{
    try {
        // A token the server does not know is answered with status 401.
        test::await(backupService.backups(QStringLiteral("stale")));
        FAIL() << "listed";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.status, 401);
    }
}
