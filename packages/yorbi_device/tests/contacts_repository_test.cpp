/*
 * Tests how contacts are read and turned into display entries. VCardContactsRepository::rawFromVcf
 * reads vCard text into numbered RawContact records. ContactsRepository::normalize turns those
 * records into display-sorted entries with normalized, deduplicated numbers. The PickFile fixture
 * drives a repository through a scripted file dialog to check several things. It checks the file
 * types offered and that a failed or cancelled pick keeps the earlier source. It checks that a
 * large file reads the same as parsing its whole text, and that server contacts and a picked file
 * replace each other.
 */
#include "yorbi_device/services/contacts_repository.h"

#include "platform/text_file.h"
#include "tests/support/async.h"
#include "tests/support/scripted_file_picker.h"
#include "vcard_files.h"
#include "yorbi_device/services/phone_normalizer.h"
#include "yorbi_device/services/vcard_parser.h"

#include <gtest/gtest.h>

using namespace yorbi;
using test::VCardFiles;

namespace {

// Builds a contact with no photo, no info and a frequency of 0.
RawContact raw(const QString &id, const QString &name, QStringList numbers)
{
    return RawContact{id, name, std::move(numbers), std::nullopt, nullptr, 0};
}

QStringList idsOf(const QList<RawContact> &contacts)
{
    QStringList ids;
    for (const RawContact &contact : contacts)
        ids.append(contact.id);
    return ids;
}

} // namespace

TEST(VCardContactsRepository, NumbersTheCardsTheReaderKeeps)
{
    // The card with only a note is skipped, while Bo's card, with a name but no number, is kept.
    // Ids count kept cards, so Bo, the third card, gets vcf1.
    const QList<RawContact> contacts = VCardContactsRepository::rawFromVcf(QString::fromUtf8(
        VCardFiles::card("FN:Ann\r\nTEL:555-1234\r\nTEL:+1 555 000 1111\r\nX-YORBICONTACTID:9\r\nX-CALDERWISPFREQUENCY:4")
        + VCardFiles::card("NOTE:nothing to show") + VCardFiles::card("FN:Bo")));
    ASSERT_EQ(idsOf(contacts), (QStringList{"vcf0", "vcf1"}));
    const RawContact &ann = contacts[0];
    EXPECT_EQ(ann.displayName, QStringLiteral("Ann"));
    EXPECT_EQ(ann.numbers, (QStringList{"555-1234", "+1 555 000 1111"}));
    // The id property goes into the info as 9, and the frequency property becomes the contact's
    // frequency, 4.
    EXPECT_EQ(ann.frequency, 4);
    ASSERT_TRUE(ann.info);
    // The info keeps each number exactly as written, with no label.
    EXPECT_EQ(*ann.info, ContactInfo({}, {{QStringLiteral("555-1234"), std::nullopt}, {QStringLiteral("+1 555 000 1111"), std::nullopt}},
                                     {}, {}, {}, 9));
    EXPECT_FALSE(ann.photo);
    EXPECT_EQ(contacts[1].displayName, QStringLiteral("Bo"));
}

TEST(ContactsRepository, NormalizeMakesEntriesInDisplayOrder)
{
    const auto info = std::make_shared<const ContactInfo>(ContactInfo::Texts{.company = QStringLiteral("Acme")});
    QList<RawContact> contacts{
        raw(QStringLiteral("a"), QStringLiteral("Zed"), {"555-1234567", "(555) 123-4567", "n/a"}),
        raw(QStringLiteral("b"), QStringLiteral("  "), {"+44 20 7946 0958", "+1 555 123 4567"}),
        raw(QStringLiteral("c"), QStringLiteral("Short"), {"12"}),
        raw(QStringLiteral("a"), QStringLiteral(" ann "), {"555 123 4567"}),
    };
    contacts[0].info = info;
    // With region "1", Zed's two spellings collapse into one +15551234567 and "n/a" is dropped.
    // B's blank name becomes its first number normalized, while its numbers come out in the order
    // +1 then +44. Names are trimmed to "ann". "12" yields no number, so contact c is dropped.
    const QList<ContactEntry> entries = ContactsRepository::normalize(contacts, PhoneNormalizer(QStringLiteral("1")));
    ASSERT_EQ(entries.size(), 3); // "12" makes no number: dropped; the shared id and number both stay
    EXPECT_EQ(entries[0], (ContactEntry{QStringLiteral("a"), QStringLiteral("ann"), {"+15551234567"}, std::nullopt, nullptr}));
    EXPECT_EQ(entries[1], (ContactEntry{QStringLiteral("a"), QStringLiteral("Zed"), {"+15551234567"}, std::nullopt, nullptr}));
    EXPECT_EQ(entries[1].info, info);
    EXPECT_EQ(entries[2], (ContactEntry{QStringLiteral("b"), QStringLiteral("+442079460958"),
                                        {"+15551234567", "+442079460958"}, std::nullopt, nullptr}));
}

TEST(ContactsRepository, NormalizeKeepsTheSourceOrderOfNamesThatRankAlike)
{
    const QList<RawContact> contacts{
        raw(QStringLiteral("1"), QStringLiteral("ann"), {"+15550001111"}),
        raw(QStringLiteral("2"), QStringLiteral("Bo"), {"555 000 2222", "+1 555 000 2222", "+15550002222"}),
        raw(QStringLiteral("3"), QStringLiteral("ANN"), {"n/a", "555 000 3333"}),
        raw(QStringLiteral("4"), QString(), {"555 000 4444"}),
        raw(QStringLiteral("5"), QStringLiteral("Ann "), {"555 000 5555"}),
        raw(QStringLiteral("6"), QStringLiteral("+1 555 000 4444"), {"555 000 6666"}),
    };
    // Names that tie ignoring case keep their source order: 1, 3, 5. Contact 2's three forms
    // collapse into one number. Contact 4's empty name becomes its number. The phone-like names
    // both rank 2, and "+1 555..." sorts before "+1555..." because a space is a lower code unit
    // than "5".
    const QList<ContactEntry> entries = ContactsRepository::normalize(contacts, PhoneNormalizer(QStringLiteral("1")));
    const QList<ContactEntry> expected{
        {QStringLiteral("1"), QStringLiteral("ann"), {"+15550001111"}, std::nullopt, nullptr},
        {QStringLiteral("3"), QStringLiteral("ANN"), {"+15550003333"}, std::nullopt, nullptr},
        {QStringLiteral("5"), QStringLiteral("Ann"), {"+15550005555"}, std::nullopt, nullptr},
        {QStringLiteral("2"), QStringLiteral("Bo"), {"+15550002222"}, std::nullopt, nullptr},
        {QStringLiteral("6"), QStringLiteral("+1 555 000 4444"), {"+15550006666"}, std::nullopt, nullptr},
        {QStringLiteral("4"), QStringLiteral("+15550004444"), {"+15550004444"}, std::nullopt, nullptr},
    };
    EXPECT_EQ(entries, expected);
}

class PickFile : public ::testing::Test
{
protected:
    test::ScriptedFilePicker picker;
    VCardFiles files;
    // The repository reads through the shared parser. Each namesRead call awaits a fresh loadRaw.
    VCardContactsRepository repository{VCardParser::shared()};

    QStringList namesRead()
    {
        QStringList names;
        for (const RawContact &contact : test::await(repository.loadRaw()))
            names.append(contact.displayName);
        return names;
    }
};

TEST_F(PickFile, AsksForOneVCardFileAndReadsIt)
{
    // With nothing picked or set, loadRaw answers an empty list rather than failing.
    EXPECT_TRUE(namesRead().isEmpty()); // nothing picked yet
    picker.answerPath(files.write(QStringLiteral("a.vcf"), VCardFiles::card("FN:Ann\r\nTEL:555")));
    EXPECT_TRUE(test::await(repository.pickFile()));
    ASSERT_EQ(picker.lastGroups().size(), 1);
    const platform::FileTypeGroup &group = picker.lastGroups()[0];
    EXPECT_EQ(group.label, QStringLiteral("Contacts (vCard)"));
    EXPECT_EQ(group.mimeTypes, (QStringList{"text/vcard", "text/x-vcard", "text/directory"}));
    EXPECT_EQ(group.uniformTypeIdentifiers, QStringList{"public.vcard"});
    EXPECT_EQ(group.extensions, (QStringList{"vcf", "vcard"}));
    EXPECT_EQ(picker.lastConfirmText(), QStringLiteral("Compare these contacts"));
    EXPECT_TRUE(repository.holdsFile());
    EXPECT_EQ(namesRead(), QStringList{"Ann"});
    EXPECT_EQ(namesRead(), QStringList{"Ann"}); // parsed afresh, same answer
}

TEST_F(PickFile, CancelOrFailureLeavesTheRepositoryAsItWas)
{
    // This first, successful pick is what every later failure must leave in place.
    picker.answerPath(files.write(QStringLiteral("a.vcf"), VCardFiles::card("FN:Ann\r\nTEL:555")));
    ASSERT_TRUE(test::await(repository.pickFile()));

    picker.answerCancel();
    // A cancel answers false. An unreadable or missing file throws TextFileError, and a dialog
    // error is rethrown as it is.
    EXPECT_FALSE(test::await(repository.pickFile()));
    picker.answerPath(files.write(QStringLiteral("latin1.vcf"), VCardFiles::card("FN:Jos\xe9")));
    EXPECT_THROW(test::await(repository.pickFile()), platform::TextFileError);
    picker.answerPath(files.write(QStringLiteral("gone.vcf"), {}) + QStringLiteral(".missing"));
    EXPECT_THROW(test::await(repository.pickFile()), platform::TextFileError);
    picker.answerError(std::make_exception_ptr(std::runtime_error("no dialog")));
    EXPECT_THROW(test::await(repository.pickFile()), std::runtime_error);

    EXPECT_EQ(namesRead(), QStringList{"Ann"});
}

TEST_F(PickFile, ReadsAFileOfManyBlocksWholeAndRefusesOneSpoiledLate)
{
    QByteArray text;
    const QByteArray photo(300, 'A');
    // Cards are appended until the text reaches 3 MiB (3 * 1048576 bytes). Each card has a folded
    // quoted-printable name and a 600-byte photo folded over two lines.
    for (int at = 0; text.size() < 3 * (1 << 20); ++at) {
        text += VCardFiles::card("FN;ENCODING=QUOTED-PRINTABLE:Ren=C3=A9e=\r\n " + QByteArray::number(at) + "\r\nTEL:555-" + QByteArray::number(at)
                                 + "\r\nPHOTO;ENCODING=b:" + photo + "\r\n " + photo);
    }
    picker.answerPath(files.write(QStringLiteral("big.vcf"), text));
    ASSERT_TRUE(test::await(repository.pickFile()));
    const QList<RawContact> read = test::await(repository.loadRaw());
    // Reading the picked file must give the same names and numbers, in the same order, as parsing
    // the whole text at once.
    const QList<RawContact> whole = VCardContactsRepository::rawFromVcf(QString::fromUtf8(text));
    ASSERT_EQ(read.size(), whole.size());
    for (qsizetype at = 0; at < read.size(); ++at) {
        EXPECT_EQ(read[at].displayName, whole[at].displayName);
        EXPECT_EQ(read[at].numbers, whole[at].numbers);
    }

    // One byte inserted 100 bytes from the end spoils the file. The whole pick is refused, and the
    // earlier file's contacts are still read.
    text.insert(text.size() - 100, "\xff");
    picker.answerPath(files.write(QStringLiteral("spoiled.vcf"), text));
    EXPECT_THROW(test::await(repository.pickFile()), platform::TextFileError);
    EXPECT_EQ(test::await(repository.loadRaw()).size(), whole.size());
}

TEST_F(PickFile, ServerContactsAndFilesReplaceEachOther)
{
    picker.answerPath(files.write(QStringLiteral("a.vcf"), VCardFiles::card("FN:From file\r\nTEL:555")));
    ASSERT_TRUE(test::await(repository.pickFile()));

    QList<RawContact> backup{raw(QStringLiteral("s1"), QStringLiteral("From backup"), {"555"})};
    // The repository keeps its own copy of the list, so the later edits to the backup are not
    // seen. Server contacts also replace the held file.
    repository.useServerContacts(backup);
    backup.append(raw(QStringLiteral("s2"), QStringLiteral("Added later"), {}));
    backup[0].displayName = QStringLiteral("Changed later");
    EXPECT_EQ(namesRead(), QStringList{"From backup"});
    EXPECT_EQ(namesRead(), QStringList{"From backup"}); // read again, the same
    EXPECT_TRUE(repository.holdsServerContacts());
    EXPECT_FALSE(repository.holdsFile());

    // This card has no number and is still read. Picking a file drops the server contacts.
    picker.answerPath(files.write(QStringLiteral("b.vcf"), VCardFiles::card("FN:From file again")));
    ASSERT_TRUE(test::await(repository.pickFile()));
    EXPECT_EQ(namesRead(), QStringList{"From file again"});
    EXPECT_FALSE(repository.holdsServerContacts());
}

TEST(ContactsRepository, DesktopEditorOperationsAnswerNothing)
{
    // On this repository, loading one contact, opening the editor and making a new contact each
    // answer false or empty.
    VCardContactsRepository repository(VCardParser::shared());
    EXPECT_FALSE(test::await(repository.loadOne(QStringLiteral("vcf0"))));
    EXPECT_FALSE(test::await(repository.openEditor(QStringLiteral("vcf0"))));
    EXPECT_FALSE(test::await(repository.openNewContact(QStringLiteral("Ann"), QStringLiteral("555"))));
}
