/*
 * Tests for the contact record types: how ContactEntry ranks, compares, sorts and abbreviates
 * names, and which fields its equality and hash use. It also covers how ContactAccountRef turns an
 * account type into a service label, and how ContactInfo, LabeledPhone and RawContact write JSON
 * and read it back leniently. Reading keeps every well-formed detail and drops only the malformed
 * ones. The two helpers build entries that differ only in name and id, and turn literal text into
 * Json values for the fromJson readers.
 */
#include "yorbi_device/models/contact_entry.h"
#include "yorbi_device/models/contact_info.h"
#include "yorbi_device/services/contacts_repository.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace yorbi;

namespace {
// Every entry made here carries the same single number, no photo and no info. Only the name and id
// vary, so sorting and equality results depend on those two alone. The id defaults to "1".
ContactEntry named(const QString &name, const QString &id = QStringLiteral("1"))
{
    return ContactEntry{id, name, {QStringLiteral("+15551234567")}, std::nullopt, nullptr};
}

Json parsed(const char *text)
{
    return Json::parse(text);
}
} // namespace

TEST(ContactEntry, RanksAndOrdersNamesForDisplay)
{
    // A name made only of digits and phone punctuation (spaces, parentheses, dashes, plus, slash,
    // dot, comma) ranks 2, like a number. A name that starts with a digit but holds words ranks 1.
    // Any other name ranks 0.
    EXPECT_EQ(named(QStringLiteral("  (555) 123-4567 ")).sortRank(), 2);
    EXPECT_EQ(named(QStringLiteral("+1 555/123.45,67")).sortRank(), 2);
    EXPECT_EQ(named(QStringLiteral("4 Non Blondes")).sortRank(), 1);
    EXPECT_EQ(named(QStringLiteral("Ann")).sortRank(), 0);
    // An empty name ranks with the numbers, so it sorts after every named entry.
    EXPECT_EQ(named(QString()).sortRank(), 2);
    EXPECT_EQ(named(QStringLiteral("()")).sortRank(), 0); // punctuation alone is no number
    // The comparison ignores case, so "ann" and "Ann" tie; a stable sort then leaves them in their
    // given order.
    EXPECT_EQ(ContactEntry::compareForDisplay(named(QStringLiteral("ann")), named(QStringLiteral("Ann"))), 0);

    QList<ContactEntry> entries{named(QStringLiteral("555 1234"), QStringLiteral("a")), named(QStringLiteral("zed"), QStringLiteral("b")),
                                named(QStringLiteral("4 Non Blondes"), QStringLiteral("c")), named(QStringLiteral("Émile"), QStringLiteral("d")),
                                named(QStringLiteral("Bob"), QStringLiteral("e")), named(QString(), QStringLiteral("f")),
                                named(QStringLiteral("bob"), QStringLiteral("g"))};
    // Rank decides first: ranks 0 (e, g, b, d), then 1 (c), then 2 (f, a). Within rank 2 the empty
    // name f precedes "555 1234", because an empty string compares less than any other string.
    ContactEntry::sortForDisplay(entries);
    QStringList ids;
    for (const ContactEntry &entry : entries)
        ids.append(entry.id);
    // Lower case by code unit: "bob" < "zed" < "émile"; equal names keep their order.
    EXPECT_EQ(ids, (QStringList{"e", "g", "b", "d", "c", "f", "a"}));
    // Each neighbouring pair must be in non-decreasing order under the same comparison, which ties
    // the sort to compareForDisplay.
    for (qsizetype at = 1; at < entries.size(); ++at)
        EXPECT_LE(ContactEntry::compareForDisplay(entries[at - 1], entries[at]), 0);
}

// Names that share beginnings, differ past four units or only in case, are not ASCII or lower to
// another length: the sort gives exactly the order of a stable sort by compareForDisplay.
TEST(ContactEntry, SortsAsAStableSortByTheDisplayComparison)
{
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("ann"), QStringLiteral("Anna"), QStringLiteral("Annabel"),
                            QStringLiteral("Annabel Lee"), QStringLiteral("Annabel lee"), QStringLiteral("Ann\u00e9"),
                            QString::fromUtf16(u"\u0130stanbul"), QStringLiteral("istanbul"), QStringLiteral("Zo\u00eb"),
                            QStringLiteral("ZOE"), QStringLiteral("\u00c9mile"), QStringLiteral("emile"), QString(),
                            QStringLiteral("  "), QStringLiteral("4 Non Blondes"), QStringLiteral("42"), QStringLiteral("+1 555"),
                            QStringLiteral("a"), QStringLiteral("A b"), QString(QChar(u'a')) + QChar(0) + QStringLiteral("b"),
                            QString::fromUtf16(u"\U0001F600 smile"), QStringLiteral("Marie-Claire"), QStringLiteral("marie claire")};
    QList<ContactEntry> entries;
    // There are 24 names and 7 shares no factor with 24, so (at * 7 + round * 5) % 24 visits each
    // name once per round. Each round starts at a different offset; for example, round 1 begins at
    // name 5, "Annabel lee". The 72 ids are running counts, so every duplicate name is told apart
    // by its id.
    for (int round = 0; round < 3; ++round) {
        for (qsizetype at = 0; at < names.size(); ++at)
            entries.append(named(names[(at * 7 + round * 5) % names.size()], QString::number(entries.size())));
    }
    // std::stable_sort with "compare < 0" as its ordering keeps tied entries in insertion order.
    // Matching its ids one for one shows that sortForDisplay is stable and orders by the same
    // comparison.
    QList<ContactEntry> expected = entries;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ContactEntry &a, const ContactEntry &b) { return ContactEntry::compareForDisplay(a, b) < 0; });
    ContactEntry::sortForDisplay(entries);
    QStringList ids;
    QStringList expectedIds;
    for (qsizetype at = 0; at < entries.size(); ++at) {
        ids.append(entries[at].id);
        expectedIds.append(expected[at].id);
    }
    EXPECT_EQ(ids, expectedIds);
}

TEST(ContactEntry, InitialsTakeFirstAndLastWord)
{
    // Words are split on whitespace, leading and repeated spaces are skipped, middle words are
    // ignored, and the first letter of the first and last word is upper-cased.
    EXPECT_EQ(named(QStringLiteral("  mary   ann  smith ")).initials(), QStringLiteral("MS"));
    EXPECT_EQ(named(QStringLiteral("cher")).initials(), QStringLiteral("C"));
    // With no words at all, the initials fall back to a question mark.
    EXPECT_EQ(named(QStringLiteral("   ")).initials(), QStringLiteral("?"));
    // A first character stored as a surrogate pair is taken whole rather than cut in half, and it
    // stays as it is, while "lice" gives "L".
    EXPECT_EQ(named(QString::fromUtf16(u"\U0001D49C lice")).initials(), QString::fromUtf16(u"\U0001D49CL"));
}

TEST(ContactEntry, EqualityIgnoresDetailsAndPhoto)
{
    // Photo and info differ between the two copies, yet equality and the hash both ignore them.
    // The numbers list does count, so appending one number makes the entries unequal.
    ContactEntry plain = named(QStringLiteral("Ann"));
    ContactEntry detailed = plain;
    detailed.photo = QByteArray("jpeg");
    detailed.info = std::make_shared<const ContactInfo>(ContactInfo::Texts{.company = QStringLiteral("Acme")});
    EXPECT_EQ(plain, detailed);
    EXPECT_EQ(qHash(plain), qHash(detailed));
    detailed.numbers.append(QStringLiteral("+15550000000"));
    EXPECT_NE(plain, detailed);
    // toString prints the name and the count of numbers, not the numbers themselves.
    EXPECT_EQ(plain.toString(), QStringLiteral("ContactEntry(Ann, 1 numbers)"));
}

TEST(ContactAccountRef, NamesTheServiceOfAnAccountType)
{
    // Matching ignores case, so "COM.WhatsApp" still gives "WhatsApp". An empty type means the
    // device itself. A type that no rule knows is returned unchanged, keeping its original case.
    const struct
    {
        const char *type;
        const char *label;
    } cases[] = {
        {"", "This device"},
        {"COM.WhatsApp", "WhatsApp"},
        {"com.samsung.android.coreapps", "Samsung"},           // exact before "samsung"
        {"com.microsoft.office.outlook.user_account", "Outlook"}, // exact before "com.microsoft"
        {"com.google", "Google Contacts"},
        {"org.calderwisp.cloud", "Yorbi Cloud"},
        {"com.example.simple", "SIM card"},
        {"com.android.localphone", "This device"},
        {"com.sec.android.app.samsung", "Samsung account"},
        {"com.apple.icloud", "iCloud"},
        {"Com.Example.Other", "Com.Example.Other"},
    };
    // The account type is streamed into a failure message so that a failing case can be told
    // apart.
    for (const auto &test : cases)
        EXPECT_EQ(ContactAccountRef({}, QString::fromUtf8(test.type)).service(), QString::fromUtf8(test.label)) << test.type;
}

TEST(ContactAccountRef, DescribeAddsTheNameOnlyWhereItTellsMore)
{
    const QString google = QStringLiteral("com.google");
    // The name is trimmed and added after the label with a middle dot.
    EXPECT_EQ(ContactAccountRef(QStringLiteral(" annsmith "), google).describe(), QString::fromUtf8("Google Contacts · annsmith"));
    // The name is left out when it is blank, equal to the label, or equal to the type ignoring
    // case, as "COM.GOOGLE" is here.
    for (const char *name : {"Google Contacts", "COM.GOOGLE", "   ", ""})
        EXPECT_EQ(ContactAccountRef(QString::fromUtf8(name), google).describe(), QStringLiteral("Google Contacts")) << name;
    // Equality and the hash both depend on the name and the type together.
    EXPECT_EQ(ContactAccountRef(QStringLiteral("a"), google), ContactAccountRef(QStringLiteral("a"), google));
    EXPECT_EQ(qHash(ContactAccountRef(QStringLiteral("a"), google)), qHash(ContactAccountRef(QStringLiteral("a"), google)));
}

TEST(ContactInfo, WritesOnlyFilledTextsAndAlwaysTheTwoLists)
{
    // An empty ContactInfo writes no text keys, but it always writes the email and address lists,
    // even when they are empty.
    EXPECT_EQ(ContactInfo().toJson().dump(), R"({"emails":[],"addresses":[]})");
    // The notes " x " are kept untrimmed. The info gets one item of each list kind and the contact
    // id 7.
    const ContactInfo info(ContactInfo::Texts{.firstName = QStringLiteral("Ann"), .notes = QStringLiteral(" x ")},
                           {LabeledPhone{QStringLiteral("555"), std::nullopt}},
                           {LabeledEmail{QStringLiteral("ann@example.com"), std::nullopt}},
                           {PostalAddress{{}, QStringLiteral("Lyon"), {}, {}, {}, QStringLiteral("home")}},
                           {ContactAccountRef{QStringLiteral("ann"), QStringLiteral("com.google")}}, 7);
    // Key order is: filled texts, then yorbiContactId, then emails, then addresses. A missing
    // email label is written as null. An address writes all five of its fields, including empty
    // strings.
    EXPECT_EQ(info.toJson().dump(),
              R"({"firstName":"Ann","notes":" x ","yorbiContactId":7,"emails":[{"address":"ann@example.com","label":null}],)"
              R"("addresses":[{"street":"","city":"Lyon","region":"","postalCode":"","country":"","label":"home"}]})");
    // Written forms read back, apart from phones and places, which the form leaves out.
    const ContactInfo back = ContactInfo::fromJson(info.toJson());
    EXPECT_EQ(back.texts(), info.texts());
    EXPECT_EQ(back.emails(), info.emails());
    EXPECT_EQ(back.addresses(), info.addresses());
    EXPECT_EQ(back.yorbiContactId(), 7);
    EXPECT_TRUE(back.phones().isEmpty());
}

TEST(ContactInfo, ReadsOddValuesWithoutFailing)
{
    // The contact id is accepted as a positive integer or as a string of digits. Zero, negatives,
    // fractions, other strings and booleans all give no id.
    const struct
    {
        const char *json;
        std::optional<qint64> id;
    } ids[] = {
        {R"({"yorbiContactId":"12"})", 12}, {R"({"yorbiContactId":"0"})", std::nullopt},
        {R"({"yorbiContactId":1.5})", std::nullopt}, {R"({"yorbiContactId":-4})", std::nullopt},
        {R"({"yorbiContactId":"x"})", std::nullopt}, {R"({"yorbiContactId":true})", std::nullopt},
        {R"({"yorbiContactId":3})", 3},
    };
    for (const auto &test : ids)
        EXPECT_EQ(ContactInfo::fromJson(parsed(test.json)).yorbiContactId(), test.id) << test.json;

    // Each wrong-typed value is dropped alone and the rest still reads. firstName is a number, so
    // it is ignored. phones is not a list, so there are none. Emails that are empty or not objects
    // are skipped, and a non-string label becomes no label. A place whose name is not a string
    // keeps its type with an empty name.
    const ContactInfo info = ContactInfo::fromJson(parsed(R"({
        "firstName": 5, "lastName": " Lee ", "phones": "555",
        "emails": [{"address": ""}, {"address": "a@b.c", "label": 3}, "x"],
        "addresses": [{"label": "home"}, {"city": "Lyon"}],
        "places": [{"type": "com.google", "name": 4}, "skip"]})"));
    EXPECT_EQ(info.firstName(), QString());
    // Strings are read untrimmed, so " Lee " keeps its spaces.
    EXPECT_EQ(info.lastName(), QStringLiteral(" Lee "));
    EXPECT_TRUE(info.phones().isEmpty());
    EXPECT_EQ(info.emails(), (QList<LabeledEmail>{{QStringLiteral("a@b.c"), std::nullopt}}));
    ASSERT_EQ(info.addresses().size(), 1); // the one with only a label is dropped
    EXPECT_EQ(info.addresses()[0].city, QStringLiteral("Lyon"));
    EXPECT_EQ(info.places(), (QList<ContactAccountRef>{{QString(), QStringLiteral("com.google")}}));
}

TEST(ContactInfo, ReadsEveryDetailUnderItsOwnKey)
{
    // The "id" and "other" keys belong to no detail and do not disturb the rest.
    const ContactInfo info = ContactInfo::fromJson(parsed(R"({
        "id": "1", "notes": "n", "firstName": "f", "middleName": "m", "lastName": "l", "prefix": "p",
        "suffix": "s", "nickname": "k", "company": "c", "jobTitle": "j", "yorbiContactId": 8, "other": "x",
        "phones": [{"number": "+1555", "raw": "555", "label": "cell"}, "+1666"],
        "emails": [{"address": "a@b.c", "label": "home"}],
        "addresses": [{"street": "1 Rue", "city": "Lyon", "region": "R", "postalCode": "69", "country": "FR"}],
        "places": [{"name": "ann", "type": "com.google"}]})"));
    // Texts are positional in this order: firstName, middleName, lastName, prefix, suffix,
    // nickname, company, jobTitle, notes. That is why f, m, l, p, s, k, c, j, n line up with the
    // keys above.
    const ContactInfo::Texts texts{QStringLiteral("f"), QStringLiteral("m"), QStringLiteral("l"),
                                   QStringLiteral("p"), QStringLiteral("s"), QStringLiteral("k"),
                                   QStringLiteral("c"), QStringLiteral("j"), QStringLiteral("n")};
    EXPECT_EQ(info.texts(), texts);
    // A phone object keeps its raw text ("555") over the normalized number. A bare string becomes
    // a number with no label.
    EXPECT_EQ(info.phones(), (QList<LabeledPhone>{{QStringLiteral("555"), QStringLiteral("cell")},
                                                  {QStringLiteral("+1666"), std::nullopt}}));
    EXPECT_EQ(info.emails(), (QList<LabeledEmail>{{QStringLiteral("a@b.c"), QStringLiteral("home")}}));
    // An address with no label key reads as having no label.
    EXPECT_EQ(info.addresses(), (QList<PostalAddress>{{QStringLiteral("1 Rue"), QStringLiteral("Lyon"), QStringLiteral("R"),
                                                       QStringLiteral("69"), QStringLiteral("FR"), std::nullopt}}));
    EXPECT_EQ(info.places(), (QList<ContactAccountRef>{{QStringLiteral("ann"), QStringLiteral("com.google")}}));
    EXPECT_EQ(info.yorbiContactId(), 8);
    // A top-level array is not an object, so reading it gives a default ContactInfo.
    EXPECT_EQ(ContactInfo::fromJson(parsed(R"(["firstName", "x"])")), ContactInfo());
}

TEST(LabeledPhone, RawWinsOverNumberWheneverPresent)
{
    // A raw key that is present decides the result. An empty or non-string raw gives no phone,
    // even when a good number is present. A null raw falls back to number. A non-string label is
    // dropped, and a top-level number is rejected.
    const struct
    {
        const char *json;
        std::optional<LabeledPhone> phone;
    } cases[] = {
        {R"("555")", LabeledPhone{QStringLiteral("555"), std::nullopt}},
        {R"("")", std::nullopt},
        {R"({"raw":"555","number":"+1555","label":"cell"})", LabeledPhone{QStringLiteral("555"), QStringLiteral("cell")}},
        {R"({"raw":null,"number":"+1555"})", LabeledPhone{QStringLiteral("+1555"), std::nullopt}},
        {R"({"number":"+1555","label":7})", LabeledPhone{QStringLiteral("+1555"), std::nullopt}},
        {R"({"raw":"","number":"+1555"})", std::nullopt},
        {R"({"raw":5,"number":"+1555"})", std::nullopt},
        {R"(7)", std::nullopt},
    };
    for (const auto &test : cases)
        EXPECT_EQ(LabeledPhone::fromJson(parsed(test.json)), test.phone) << test.json;
    // Writing puts the number under "number" and writes a missing label as null.
    EXPECT_EQ(LabeledPhone({QStringLiteral("5"), std::nullopt}).toJson().dump(), R"({"number":"5","label":null})");
}

TEST(RawContact, JsonFormRoundTripsAndRejectsBadRecords)
{
    // The display name " Ann " is kept with its spaces, and the contact carries both info and
    // frequency 3.
    const RawContact contact{QStringLiteral("vcf0"), QStringLiteral(" Ann "), {QStringLiteral("555")}, std::nullopt,
                             std::make_shared<const ContactInfo>(ContactInfo::Texts{.nickname = QStringLiteral("A")}), 3};
    EXPECT_EQ(contact.toJson().dump(),
              R"({"id":"vcf0","displayName":" Ann ","numbers":["555"],"info":{"nickname":"A","emails":[],"addresses":[]},"frequency":3})");
    const std::optional<RawContact> back = RawContact::fromJson(contact.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->displayName, contact.displayName);
    EXPECT_EQ(back->numbers, contact.numbers);
    // The info is compared by value, since reading builds a new shared object.
    EXPECT_EQ(*back->info, *contact.info);
    EXPECT_EQ(back->frequency, 3);

    // A zero frequency and a null info are left out of the JSON, while an empty display name and
    // an empty numbers list are still written.
    EXPECT_EQ(RawContact({QStringLiteral("x"), {}, {}, std::nullopt, nullptr, 0}).toJson().dump(),
              R"({"id":"x","displayName":"","numbers":[]})");
    // A non-string id, or numbers that are not a list, make the whole record unreadable.
    EXPECT_FALSE(RawContact::fromJson(parsed(R"({"id":1,"displayName":""})")));
    EXPECT_FALSE(RawContact::fromJson(parsed(R"({"id":"a","displayName":"","numbers":"555"})")));
    // Within numbers, only string items are kept. A fractional frequency reads as 0, and an info
    // that is not an object reads as null rather than rejecting the record.
    const auto lenient = RawContact::fromJson(parsed(R"({"id":"a","displayName":"","numbers":["1",2,null],"frequency":2.5,"info":[]})"));
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->numbers, QStringList{"1"});
    EXPECT_EQ(lenient->frequency, 0);
    EXPECT_FALSE(lenient->info);
}
