/*
 * Tests ContactsCache: how concurrent callers share one load and one file dialog, and which
 * failures are retryable. It also covers how clear and overlapping loads decide which index gets
 * stored, and how forget, added and setFrequency move the version counters. The fixture writes
 * vCard files and scripts the dialog's answers through ScriptedFilePicker. Some tests instead
 * install the static pickContacts hook, which fills the repository itself. TearDown removes that
 * hook so it cannot leak into later tests. The last two tests check ContactsIndex lookups by id,
 * exact number and loosely written number.
 */
#include "yorbi_device/services/contacts_cache.h"

#include "platform/text_file.h"
#include "tests/support/async.h"
#include "tests/support/scripted_file_picker.h"
#include "vcard_files.h"

#include <QObject>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <algorithm>

using namespace yorbi;
using test::VCardFiles;

namespace {

// This is the message of the retryable failure a load reports when no file was picked.
const QString pickSentence = QStringLiteral(
    "Pick a contacts file to compare. Export one as vCard (.vcf) from your phone, Outlook, or Google Contacts.");

// A test awaits the opened signal inside a coroutine to hold that coroutine at a known point until
// the test emits it.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

QStringList namesOf(const QList<ContactEntry> &entries)
{
    QStringList names;
    for (const ContactEntry &entry : entries)
        names.append(entry.name);
    return names;
}

// Any exception other than ContactsUnavailable passes through to the test. If the task completes
// without throwing, the test is marked failed and an empty, non-retryable error is returned so the
// caller's checks can still run.
template<typename T>
ContactsUnavailable failureOf(QCoro::Task<T> task)
{
    try {
        test::await(std::move(task));
    } catch (const ContactsUnavailable &error) {
        return error;
    }
    ADD_FAILURE() << "the load did not fail with ContactsUnavailable";
    return ContactsUnavailable(QString(), false);
}

class ContactsCacheTest : public ::testing::Test
{
protected:
    // pickContacts is static, so a hook set in one test would otherwise replace the dialog in
    // every later test.
    void TearDown() override { ContactsCache::pickContacts = nullptr; }

    QString file(const char *name, const QByteArray &cards) { return m_files.write(QString::fromUtf8(name), cards); }
    // Bo is written before Ann, so getting "Ann", "Bo" back shows the display sort. The two
    // numbers are written in different formats.
    QString twoContacts() { return file("two.vcf", VCardFiles::card("FN:Bo\r\nTEL:555-000-2222") + VCardFiles::card("FN:Ann\r\nTEL:(555) 000-1111")); }
    // Ann has no number and Bo's only number is not a number, so the file yields two raw contacts
    // but no entries.
    QString namesOnly() { return file("names.vcf", VCardFiles::card("FN:Ann") + VCardFiles::card("FN:Bo\r\nTEL:n/a")); }

    test::ScriptedFilePicker picker;
    ContactsCache cache;

private:
    VCardFiles m_files;
};

} // namespace

TEST_F(ContactsCacheTest, CallersDuringALoadShareOneDialog)
{
    // A held answer keeps the dialog open until release, so all three calls below start while one
    // load is still pending.
    picker.answerHeld(twoContacts());
    auto first = cache.contacts();
    auto second = cache.contacts();
    auto third = cache.load();
    EXPECT_EQ(picker.calls(), 1);
    picker.release();
    const QList<ContactEntry> entries = test::await(std::move(first));
    EXPECT_EQ(namesOf(entries), (QStringList{"Ann", "Bo"}));
    EXPECT_EQ(test::await(std::move(second)), entries);
    // load answers with the index itself, which is the same object the cache then holds.
    EXPECT_EQ(test::await(std::move(third)), cache.index());
    for (int again = 0; again < 3; ++again) // loaded: no further dialog, and the cache keeps its index
        EXPECT_EQ(test::await(cache.contacts()), entries);
    EXPECT_TRUE(cache.index());
    EXPECT_EQ(picker.calls(), 1);
    // The version moved once, for the single stored load.
    EXPECT_EQ(cache.indexVersion().value(), 1);
    EXPECT_FALSE(cache.raw()); // the index holds all that is used of them
}

TEST_F(ContactsCacheTest, CancelAsksForAFileAndTheNextLoadAsksAgain)
{
    // A cancelled dialog gives the retryable pick message and keeps no raw contacts, so the next
    // load opens the dialog again.
    picker.answerCancel();
    const ContactsUnavailable cancelled = failureOf(cache.contacts());
    EXPECT_EQ(cancelled.message(), pickSentence);
    EXPECT_TRUE(cancelled.retryable());
    EXPECT_FALSE(cache.raw());

    picker.answerHeld(QString()); // a dialog that stays open and is then cancelled
    auto pending = cache.load();
    picker.release();
    EXPECT_TRUE(failureOf(std::move(pending)).retryable());

    picker.answerPath(twoContacts());
    EXPECT_EQ(test::await(cache.contacts()).size(), 2);
    // Neither failed load kept anything, so each of the three loads opened its own dialog.
    EXPECT_EQ(picker.calls(), 3);
}

// A file that reads but has no usable numbers is not retryable, and its raw contacts stay in the
// cache. Later loads fail again from them without a dialog, until clear drops them.
TEST_F(ContactsCacheTest, AFileWithoutNumbersFailsUntilCleared)
{
    picker.answerPath(namesOnly());
    const ContactsUnavailable first = failureOf(cache.load());
    EXPECT_EQ(first.message(), QStringLiteral("No contacts with phone numbers were found in that file."));
    EXPECT_FALSE(first.retryable());
    EXPECT_EQ(failureOf(cache.load()).message(), first.message()); // from the kept raw contacts
    EXPECT_EQ(picker.calls(), 1);
    EXPECT_EQ(cache.raw()->size(), 2);

    cache.clear();
    picker.answerPath(twoContacts());
    EXPECT_EQ(test::await(cache.contacts()).size(), 2);
    EXPECT_EQ(picker.calls(), 2);
}

TEST_F(ContactsCacheTest, TheHookReadsInPlaceOfTheDialog)
{
    int asked = 0;
    bool answer = true;
    QList<RawContact> backup{{QStringLiteral("b1"), QStringLiteral("No number"), {}, std::nullopt, nullptr, 0}};
    // The hook stands in for the dialog. Answering true means the repository was filled with
    // server contacts; answering false counts as a cancelled pick.
    ContactsCache::pickContacts = [&](VCardContactsRepository &repository) -> QCoro::Task<bool> {
        ++asked;
        if (answer)
            repository.useServerContacts(backup);
        co_return answer;
    };
    const ContactsUnavailable empty = failureOf(cache.load());
    // An empty result from server contacts gets its own message, distinct from the one for a file.
    EXPECT_EQ(empty.message(), QStringLiteral("Your contacts backup has no contacts with phone numbers."));
    EXPECT_FALSE(empty.retryable());

    // Clearing is needed here, since the failed load kept the backup's raw contacts.
    cache.clear();
    answer = false;
    EXPECT_EQ(failureOf(cache.load()).message(), pickSentence);

    answer = true;
    backup[0].numbers = QStringList{"555 123 4567"};
    // The backup's "555 123 4567" comes out normalized as "+15551234567".
    EXPECT_EQ(test::await(cache.contacts()).front().numbers, QStringList{"+15551234567"});
    // The hook ran once per load and the file picker was never used.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(picker.calls(), 0);
}

TEST_F(ContactsCacheTest, ClearDuringADialogStillStoresThatLoad)
{
    // clear does not cancel the open dialog. No newer load has begun, so the one that finishes
    // still stores its index.
    picker.answerHeld(twoContacts());
    auto running = cache.load();
    cache.clear();
    picker.release();
    const ContactsCache::Index index = test::await(std::move(running));
    EXPECT_EQ(cache.index(), index);
    EXPECT_EQ(test::await(cache.load()), index);
    EXPECT_EQ(picker.calls(), 1);
    EXPECT_EQ(cache.indexVersion().value(), 1);
}

// A load started after clear must keep its own pending state when the older load ends first.
TEST_F(ContactsCacheTest, AnOlderLoadEndingLateLeavesTheNewerOneAlone)
{
    picker.answerHeld(file("old.vcf", VCardFiles::card("FN:Old\r\nTEL:555-000-1111")));
    auto older = cache.load();
    cache.clear();

    Gate gate;
    int asked = 0;
    // This hook waits on the gate, so the newer load stays pending while the older one finishes.
    ContactsCache::pickContacts = [&](VCardContactsRepository &repository) -> QCoro::Task<bool> {
        ++asked;
        co_await qCoro(&gate, &Gate::opened);
        repository.useServerContacts({{QStringLiteral("s1"), QStringLiteral("New"), {"555-000-2222"}, std::nullopt, nullptr, 0}});
        co_return true;
    };
    auto newer = cache.load();

    picker.release();
    EXPECT_EQ(namesOf(test::await(std::move(older))->entries()), QStringList{"Old"}); // its own caller gets it
    EXPECT_FALSE(cache.index());   // but it stores nothing over the newer load
    EXPECT_FALSE(cache.raw());
    auto joining = cache.load();   // joins the newer load rather than starting a third
    EXPECT_EQ(asked, 1);

    // Releasing the gate lets the newer load read its server contact and store it.
    Q_EMIT gate.opened();
    const ContactsCache::Index index = test::await(std::move(newer));
    EXPECT_EQ(namesOf(index->entries()), QStringList{"New"});
    EXPECT_EQ(test::await(std::move(joining)), index);
    EXPECT_EQ(cache.index(), index);
    // Only the newer load stored an index, so the version moved once.
    EXPECT_EQ(cache.indexVersion().value(), 1);
    EXPECT_EQ(asked, 1);
}

TEST_F(ContactsCacheTest, ANewerLoadFinishedAtOnceIsNotOverwrittenByTheOlder)
{
    picker.answerHeld(file("old.vcf", VCardFiles::card("FN:Old\r\nTEL:555-000-1111")));
    auto older = cache.load();
    cache.clear();
    picker.answerPath(file("new.vcf", VCardFiles::card("FN:New\r\nTEL:555-000-2222")));
    const ContactsCache::Index newer = test::await(cache.load());

    picker.release();
    test::await(std::move(older));
    EXPECT_EQ(cache.index(), newer);
    EXPECT_EQ(namesOf(test::await(cache.contacts())), QStringList{"New"});
    EXPECT_EQ(picker.calls(), 2);
}

TEST_F(ContactsCacheTest, AFileWithAByteOrderMarkKeepsItsFirstContact)
{
    // The first card comes right after the leading byte order mark, so losing it would leave only
    // "Second".
    picker.answerPath(file("bom.vcf", "\xEF\xBB\xBF" + VCardFiles::card("FN:First\r\nTEL:555-000-1111") + VCardFiles::card("FN:Second\r\nTEL:555-000-2222")));
    EXPECT_EQ(namesOf(test::await(cache.contacts())), (QStringList{"First", "Second"}));
}

TEST_F(ContactsCacheTest, AFileThatIsNotUtf8FailsAsAReadAndCanBeRetried)
{
    // A decoding failure surfaces as platform::TextFileError rather than ContactsUnavailable, and
    // its message names the file.
    picker.answerPath(file("latin1.vcf", VCardFiles::card("FN:Jos\xe9\r\nTEL:555-000-1111") + VCardFiles::card("FN:Ann\r\nTEL:555-000-2222")));
    try {
        test::await(cache.contacts());
        ADD_FAILURE() << "a file in Latin-1 loaded";
    } catch (const platform::TextFileError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The file latin1.vcf is not a text file in UTF-8."));
    }
    EXPECT_FALSE(cache.index()); // no partial list
    EXPECT_FALSE(cache.raw());

    // Nothing was kept from the failed read, so this load opens a second dialog.
    picker.answerPath(twoContacts());
    EXPECT_EQ(test::await(cache.contacts()).size(), 2);
    EXPECT_EQ(picker.calls(), 2);
}

TEST_F(ContactsCacheTest, ForgetDropsAnIdWithoutTellingAnyone)
{
    picker.answerPath(twoContacts());
    const ContactsCache::Index before = test::await(cache.load());
    const QString annId = before->entries().front().id;
    // Forgetting an unknown id still replaces the index with a new object that holds the same
    // entries.
    cache.forget(QStringLiteral("no such id"));
    EXPECT_NE(cache.index(), before);
    EXPECT_EQ(cache.index()->entries(), before->entries());

    // The forgotten entry leaves the entry list and both the lookup by id and the lookup by
    // number. The index version does not move, so listeners are not told.
    cache.forget(annId);
    EXPECT_EQ(namesOf(cache.index()->entries()), QStringList{"Bo"});
    EXPECT_FALSE(cache.index()->byId(annId));
    EXPECT_FALSE(cache.index()->find(u"(555) 000-1111"));
    EXPECT_EQ(cache.indexVersion().value(), 1);
}

TEST_F(ContactsCacheTest, AddedRaisesItsCounterEvenWhenNothingIsRead)
{
    picker.answerPath(twoContacts());
    test::await(cache.load());
    int heard = 0;
    QObject::connect(&cache.addedVersion(), &ChangeNotifier::changed, [&] { ++heard; });
    // added answers false here, yet it still moves addedVersion and emits changed once, leaving
    // the index as it was.
    EXPECT_FALSE(test::await(cache.added(QStringLiteral("new"))));
    EXPECT_EQ(cache.addedVersion().value(), 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(cache.index()->entries().size(), 2);
}

TEST_F(ContactsCacheTest, SettingUseCountsAlwaysRaisesTheirCounter)
{
    EXPECT_TRUE(cache.frequency().isEmpty());
    const UseCounts counts{{QStringLiteral("vcf0"), 3}};
    // Setting the same counts twice moves the counter twice, so every call is announced.
    cache.setFrequency(counts);
    cache.setFrequency(counts);
    EXPECT_EQ(cache.frequency(), counts);
    EXPECT_EQ(cache.frequencyVersion().value(), 2);
}

TEST(ContactsIndex, FindsByAnyFormOfANumber)
{
    const auto entry = [](const char *id, const char *name, QStringList numbers) {
        return ContactEntry{QString::fromUtf8(id), QString::fromUtf8(name), std::move(numbers), std::nullopt, nullptr};
    };
    // The index takes the list order as display order: Ann, Bo, Cy, Di. A shared number goes to
    // the first entry that holds it, and a shared id to the last.
    const ContactsIndex index({entry("1", "Ann", {"+15551234567"}), entry("2", "Bo", {"+15551234567", "+442079460958"}),
                               entry("3", "Cy", {"+15551234"}), entry("2", "Di", {"+4915551234567"})});
    EXPECT_EQ(index.byNumber(QStringLiteral("+15551234567"))->name, QStringLiteral("Ann")); // first in display order
    EXPECT_EQ(index.byId(QStringLiteral("2"))->name, QStringLiteral("Di"));                   // last with the id
    const struct
    {
        const char16_t *raw;
        const char *name;
    } cases[] = {
        {u"(555) 123-4567", "Ann"},
        {u"0044 20 7946 0958", "Bo"},
        {u"+1 555 1234", "Cy"},
        {u"555-1234", "Cy"},               // "+15551234" is stored as it is
        {u"+49 (555) 123-4567", "Ann"},    // not stored: found by its last ten digits, the first owner
        {u"+7 555 000 1234", nullptr},     // ten digits that no number ends with
        {u"+3 555 1234", nullptr},         // no stored number has exactly these last digits
        {u"12", nullptr},
        {u"   ", nullptr},
        {u"abc", nullptr},
    };
    for (const auto &test : cases) {
        // find normalizes the written form before matching. "(555) 123-4567" reaches Ann's
        // +15551234567, and "0044 20 7946 0958" reaches Bo's +442079460958.
        const ContactEntry *found = index.find(QStringView(test.raw));
        if (test.name)
            EXPECT_EQ(found ? found->name : QStringLiteral("nothing"), QString::fromUtf8(test.name)) << QString::fromUtf16(test.raw).toStdString();
        else
            EXPECT_FALSE(found) << QString::fromUtf16(test.raw).toStdString();
    }
}

// Entries made in one order and shown in another, as a load makes them: the shown order decides.
TEST(ContactsIndex, SharedNumbersAndIdsGoByDisplayOrderWhateverOrderTheEntriesWereMadeIn)
{
    // Each entry has a unique number, "+1666" plus its creation count padded to seven digits; for
    // example, made 5 gets +16660000005. Ids cycle through id0 to id6. The index keeps the list
    // order as shown, so after the reversal made 299 comes first.
    QList<ContactEntry> entries;
    for (int made = 0; made < 300; ++made) {
        QStringList numbers{QStringLiteral("+1666%1").arg(made, 7, 10, QLatin1Char('0'))};
        if (made % 3 == 0)
            numbers.append(QStringLiteral("+15550000000")); // shared by every third entry
        entries.append(ContactEntry{QStringLiteral("id%1").arg(made % 7), QStringLiteral("n%1").arg(made), numbers,
                                    std::nullopt, nullptr});
    }
    std::reverse(entries.begin(), entries.end()); // moved: their strings stay where they were made
    const ContactsIndex index(std::move(entries));
    // Shown first: made 297, the last made of the sharing ones; the last shown with "id0" was made first.
    EXPECT_EQ(index.byNumber(QStringLiteral("+15550000000"))->name, QStringLiteral("n297"));
    EXPECT_EQ(index.find(u"(555) 000-0000")->name, QStringLiteral("n297"));
    EXPECT_EQ(index.byId(QStringLiteral("id0"))->name, QStringLiteral("n0"));
    EXPECT_EQ(index.byId(QStringLiteral("id6"))->name, QStringLiteral("n6"));
    for (int made = 0; made < 300; ++made)
        EXPECT_EQ(index.byNumber(QStringLiteral("+1666%1").arg(made, 7, 10, QLatin1Char('0')))->name, QStringLiteral("n%1").arg(made));
    // The largest count made is 299, so this number and id7 are absent.
    EXPECT_FALSE(index.byNumber(QStringLiteral("+16660000300")));
    EXPECT_FALSE(index.byId(QStringLiteral("id7")));
}

#include "contacts_cache_test.moc"
