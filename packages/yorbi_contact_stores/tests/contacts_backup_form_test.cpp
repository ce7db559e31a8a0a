/*
 * Table tests for the pure helpers of ContactsBackupService. sanitise cleans one contact map into
 * the form sent to the server, or refuses it. outgoing turns a ContactEntry into such a map.
 * uploadForm cleans a list, counts refusals and holds the contact limit, and stamp words a time.
 * contact() builds the inputs, and cleaned() builds the expected output with keys in the fixed
 * order that sanitise writes. Results are compared as dumped text, so key order is checked along
 * with the values.
 */
#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include <gtest/gtest.h>

#include <functional>

using namespace yorbi;

namespace {

std::string repeat(char unit, int count)
{
    return std::string(size_t(count), unit);
}

// U+1F600, two UTF-16 units, four UTF-8 bytes.
const std::string emoji = "\xF0\x9F\x98\x80";

Json phone(const std::string &number)
{
    // The shape a kept number takes when no raw text or label survives.
    return Json{{"number", number}, {"raw", nullptr}, {"label", nullptr}};
}

Json numbers(int from, int count)
{
    // Distinct numbers "+1555010" followed by 1000 + n. At n = 0 this is "+15550101000", the same
    // number that contact() and cleaned() use by default.
    Json list = Json::array();
    for (int n = from; n < from + count; ++n)
        list.push_back(phone("+1555010" + std::to_string(1000 + n)));
    return list;
}

// The cleaned form of a contact with one number and what `extra` adds or replaces.
Json cleaned(Json extra)
{
    // The defaults are merged with extra first, so a key in extra replaces its default rather than
    // being added beside it.
    Json form = {{"name", "Ann"}, {"places", Json::array()}, {"phones", Json::array({phone("+15550101000")})},
                 {"emails", Json::array()}, {"addresses", Json::array()}};
    for (auto item = extra.begin(); item != extra.end(); ++item)
        form[item.key()] = item.value();
    // The cleaned keys keep their fixed order whatever `extra` held.
    Json ordered = Json::object();
    // Keys absent from the merged form are skipped, so optional texts appear only when a case
    // expects them.
    for (const char *key : {"id", "name", "firstName", "middleName", "lastName", "prefix", "suffix", "nickname", "company",
                            "jobTitle", "notes", "yorbiContactId", "places", "phones", "emails", "addresses"}) {
        if (form.contains(key))
            ordered[key] = form[key];
    }
    return ordered;
}

// A contact with one number and what `extra` adds.
Json contact(Json extra)
{
    Json map = {{"name", "Ann"}, {"phones", Json::array({phone("+15550101000")})}};
    for (auto item = extra.begin(); item != extra.end(); ++item)
        map[item.key()] = item.value();
    return map;
}

struct CleaningCase
{
    const char *what;
    Json input;
    // With no value the case expects sanitise to return false and leave the text untouched.
    std::optional<Json> expected; // nothing: refused
};

} // namespace

TEST(ContactsBackupFormTest, SanitiseCleansEveryPartOfAContact)
{
    Json twentyFive = numbers(0, 25);
    // Twenty distinct numbers, a repeat of the first one at index 5, and a twenty-second
    // "+15550109999". The expected form keeps only numbers(0, 20): the repeat is dropped without
    // using up a place, and the extra number falls past the twentieth.
    Json withRepeat = numbers(0, 20);
    withRepeat.insert(withRepeat.begin() + 5, phone("+15550101000"));
    withRepeat.push_back(phone("+15550109999"));
    Json twentyAndRepeat = numbers(0, 20);

    // The emoji is two UTF-16 units, so the 255-unit name limit would fall between them; the whole
    // pair goes and 254 letters remain. In the same way, 99 letters plus the emoji make 101 units,
    // over the 100 allowed for firstName, so only the letters stay. 98 letters plus the emoji make
    // exactly 100 units and are kept whole.
    const std::string cutPair = repeat('a', 254) + emoji + "b"; // the pair would be split at 255
    // A non-object first, then 21 places. Only 19 are expected, which shows the first twenty
    // elements are taken before non-objects are dropped.
    Json places = Json::array({"not an object"});
    for (int n = 0; n < 21; ++n)
        places.push_back({{"type", "com.google"}, {"name", "p" + std::to_string(n)}});
    Json placesKept = Json::array();
    for (int n = 0; n < 19; ++n)
        placesKept.push_back({{"type", "com.google"}, {"name", "p" + std::to_string(n)}});

    // A number is kept only as "+" followed by 3 to 31 digits: "+123" and 31 nines pass, while
    // "+12", 32 digits, spaces, dashes, a missing "+" and a non-text 7 do not. A contact with no
    // number needs a contact id of at least 1, and that id may come as text. A contact with only
    // an id is named "Yorbi member". A blank name takes the first kept number; here "+1" is
    // dropped, so the name is "+15550102000".
    const std::vector<CleaningCase> cases = {
        {"twenty of 25 numbers", contact({{"phones", twentyFive}}), cleaned({{"phones", numbers(0, 20)}})},
        {"a repeat does not count toward twenty", contact({{"phones", withRepeat}}), cleaned({{"phones", twentyAndRepeat}})},
        {"numbers as texts, bad ones left out",
         contact({{"phones", {"+1 555 0100", "+1-5550100", "+12", "+" + repeat('1', 32), "5550100", "+123", "+" + repeat('9', 31), 7}}}),
         cleaned({{"name", "Ann"}, {"phones", {phone("+123"), phone("+" + repeat('9', 31))}}})},
        {"no usable number and no contact id", contact({{"phones", {"+1 555 0100"}}}), std::nullopt},
        {"a contact id below 1 does not count", {{"name", "Ann"}, {"yorbiContactId", 0}}, std::nullopt},
        {"only a contact id, as text", {{"yorbiContactId", "42"}},
         Json{{"name", "Yorbi member"}, {"yorbiContactId", 42}, {"places", Json::array()}, {"phones", Json::array()},
              {"emails", Json::array()}, {"addresses", Json::array()}}},
        {"no name takes the first kept number", contact({{"name", " \t "}, {"phones", {"+1", "+15550102000", "+15550103000"}}}),
         cleaned({{"name", "+15550102000"}, {"phones", {phone("+15550102000"), phone("+15550103000")}}})},
        {"texts trimmed of Unicode blanks and the byte-order mark",
         contact({{"id", "\xEF\xBB\xBF id-1 \xE3\x80\x80"}, {"name", "\xC2\xA0" "Ann\n"}, {"nickname", "  "}, {"company", 5}}),
         cleaned({{"id", "id-1"}})},
        {"texts cut to their limits",
         contact({{"id", repeat('i', 200)}, {"name", repeat('n', 300)}, {"firstName", repeat('f', 101)}, {"prefix", repeat('p', 31)},
                  {"jobTitle", repeat('j', 256)}, {"notes", repeat('x', 5001)}}),
         cleaned({{"id", repeat('i', 191)}, {"name", repeat('n', 255)}, {"firstName", repeat('f', 100)}, {"prefix", repeat('p', 30)},
                  {"jobTitle", repeat('j', 255)}, {"notes", repeat('x', 5000)}})},
        {"a cut never parts a surrogate pair",
         contact({{"name", cutPair}, {"firstName", repeat('a', 99) + emoji}, {"lastName", repeat('a', 98) + emoji}}),
         cleaned({{"name", repeat('a', 254)}, {"firstName", repeat('a', 99)}, {"lastName", repeat('a', 98) + emoji}})},
        {"phone raw and label trimmed and cut, else null",
         contact({{"phones", {{{"number", "+15550101000"}, {"raw", " (555) 010-1000 "}, {"label", repeat('l', 70)}},
                              {{"number", "+15550102000"}, {"raw", ""}, {"label", 3}}}}}),
         cleaned({{"phones", {{{"number", "+15550101000"}, {"raw", "(555) 010-1000"}, {"label", repeat('l', 64)}}, phone("+15550102000")}}})},
        {"the first twenty places, objects only",
         contact({{"places", places}}), cleaned({{"places", placesKept}})},
        {"place parts cut, missing ones empty",
         contact({{"places", {{{"type", repeat('t', 130)}}, {{"name", 4}}}}}),
         cleaned({{"places", {{{"type", repeat('t', 128)}, {"name", ""}}, {{"type", ""}, {"name", ""}}}}})},
        {"e-mail addresses over 254 left out, never cut",
         contact({{"emails", {{{"address", repeat('a', 246) + "@mail.com"}}, {{"address", " " + repeat('b', 245) + "@mail.com "}, {"label", " work "}},
                              {{"address", "  "}}, {{"address", 9}}, "c@mail.com", {{"address", "d@mail.com"}, {"label", repeat('l', 65)}}}}}),
         cleaned({{"emails", {{{"address", repeat('b', 245) + "@mail.com"}, {"label", "work"}},
                              {{"address", "d@mail.com"}, {"label", repeat('l', 64)}}}}})},
        {"addresses keep all six parts, cut or null",
         contact({{"addresses", {{{"street", " 1 Main St "}, {"postalCode", repeat('9', 40)}, {"country", ""}, {"city", 12}},
                                 Json::object(), "not an object"}}}),
         cleaned({{"addresses", {{{"street", "1 Main St"}, {"city", nullptr}, {"region", nullptr}, {"postalCode", repeat('9', 32)},
                                  {"country", nullptr}, {"label", nullptr}},
                                 {{"street", nullptr}, {"city", nullptr}, {"region", nullptr}, {"postalCode", nullptr},
                                  {"country", nullptr}, {"label", nullptr}}}}})},
        {"bytes that are not UTF-8 become U+FFFD, kept as they came or trimmed",
         contact({{"name", "a\x80z"}, {"nickname", " \xE2\x82 b"}, {"phones", {{{"number", "+15550101000"}, {"label", "\xFFx"}}}},
                  {"emails", {{{"address", "\xC0\xAF@mail.com "}}}}}),
         cleaned({{"name", "a\xEF\xBF\xBDz"}, {"nickname", "\xEF\xBF\xBD\xEF\xBF\xBD b"},
                  {"phones", {{{"number", "+15550101000"}, {"raw", nullptr}, {"label", "\xEF\xBF\xBDx"}}}},
                  {"emails", {{{"address", "\xEF\xBF\xBD\xEF\xBF\xBD@mail.com"}, {"label", nullptr}}}}})},
        {"parts that are no arrays give empty lists", contact({{"places", "x"}, {"emails", Json::object()}, {"addresses", 3}}),
         cleaned(Json::object())},
        {"unknown keys are not sent", contact({{"photo", "abc"}, {"numbers", {"+15550109999"}}}), cleaned(Json::object())},
    };
    // Text limits seen in these cases: id 191, name and jobTitle 255, firstName 100, prefix 30,
    // notes 5000, phone and e-mail labels 64, place type 128, postal code 32. Texts that are blank
    // after trimming, or that are not texts, are left out or become null.
    for (const CleaningCase &row : cases) {
        std::string text = "before";
        // The e-mail with 245 letters is 254 long only after its spaces are trimmed, and it is
        // kept, so trimming comes before the length check. The one that is 255 long is dropped,
        // not cut.
        const bool kept = ContactsBackupService::sanitise(row.input, text);
        EXPECT_EQ(kept, row.expected.has_value()) << row.what;
        // sanitise appends the dump of the cleaned form to the given text and leaves the text as
        // it was when it refuses.
        EXPECT_EQ(text, "before" + (row.expected ? row.expected->dump() : std::string())) << row.what;
    }
}

// Detail phones are matched to the entry's numbers by their digits. The second detail with the
// same number is dropped because its number is taken. "call me" has no digits and gets the first
// unused number, "+15550100001". "999 999" matches nothing and is left out. "+15550100003", which
// no detail claimed, is sent with null raw text and label. The same account twice gives a single
// place.
TEST(ContactsBackupFormTest, OutgoingPairsDetailPhonesWithTheEntrysNumbers)
{
    ContactInfo::Texts texts;
    texts.firstName = QStringLiteral("Ann");
    texts.notes = QStringLiteral("met at work");
    const ContactAccountRef google{QStringLiteral("ann@mail.com"), QStringLiteral("com.google")};
    const auto info = std::make_shared<const ContactInfo>(
        texts,
        QList<LabeledPhone>{{QStringLiteral("(555) 010-0002"), QStringLiteral("mobile")},
                            {QStringLiteral("+1 555 010 0002"), QStringLiteral("again")}, // its number is taken
                            {QStringLiteral("call me"), std::nullopt},                   // no digits: the first number
                            {QStringLiteral("999 999"), QStringLiteral("nothing")}},     // pairs with none
        QList<LabeledEmail>{{QStringLiteral("ann@mail.com"), QStringLiteral("home")}}, QList<PostalAddress>{},
        QList<ContactAccountRef>{google, google}, std::optional<qint64>(7));
    const ContactEntry entry{QStringLiteral("c1"), QStringLiteral("Ann Lee"),
                             {QStringLiteral("+15550100001"), QStringLiteral("+15550100002"), QStringLiteral("+15550100003")},
                             std::nullopt, info};

    const Json expected = {
        {"id", "c1"},
        {"name", "Ann Lee"},
        {"firstName", "Ann"},
        {"notes", "met at work"},
        {"yorbiContactId", 7},
        {"emails", {{{"address", "ann@mail.com"}, {"label", "home"}}}},
        {"addresses", Json::array()},
        {"places", {{{"type", "com.google"}, {"name", "ann@mail.com"}}}},
        {"phones",
         {{{"number", "+15550100002"}, {"raw", "(555) 010-0002"}, {"label", "mobile"}},
          {{"number", "+15550100001"}, {"raw", "call me"}, {"label", nullptr}},
          {{"number", "+15550100003"}, {"raw", nullptr}, {"label", nullptr}}}},
    };
    EXPECT_EQ(ContactsBackupService::outgoing(entry).dump(), expected.dump());

    // With no info only id, name, places and phones are written; the id goes out as an empty text,
    // and there are no emails or addresses keys.
    const ContactEntry bare{QString(), QStringLiteral("Bo"), {QStringLiteral("+15550100009")}, std::nullopt, nullptr};
    EXPECT_EQ(ContactsBackupService::outgoing(bare).dump(),
              Json({{"id", ""}, {"name", "Bo"}, {"places", Json::array()}, {"phones", {phone("+15550100009")}}}).dump());
}

// The details go into the form as ContactInfo writes them, each text under its own key.
TEST(ContactsBackupFormTest, OutgoingCarriesTheDetailsAsContactInfoWritesThem)
{
    const ContactInfo::Texts texts{QStringLiteral("Ann"),  QStringLiteral("Mae"),     QStringLiteral("Lee"),
                                   QStringLiteral("Dr"),   QStringLiteral("Jr"),      QStringLiteral("Annie"),
                                   QStringLiteral("Acme"), QStringLiteral("Builder"), QStringLiteral("Zoë, met in Ångström")};
    const ContactInfo::Texts someEmpty{QString(), QStringLiteral("Mae"), QString(), QString(), QStringLiteral("Jr")};
    const QList<LabeledEmail> emails{{QStringLiteral("ann@mail.com"), QStringLiteral("home")}, {QStringLiteral("a@b.c"), std::nullopt}};
    const QList<PostalAddress> addresses{{QStringLiteral("1 Main St"), QStringLiteral("Springfield"), QString(), QStringLiteral("62701"),
                                          QStringLiteral("USA"), std::nullopt}};
    // A full set of details, one with some empty texts, and a default one, so every key that
    // toJson writes or leaves out is checked.
    const ContactInfo infos[] = {
        ContactInfo(texts, {}, emails, addresses, {}, std::optional<qint64>(42)),
        ContactInfo(someEmpty),
        ContactInfo(),
    };
    for (const ContactInfo &info : infos) {
        const ContactEntry entry{QStringLiteral("c1"), QStringLiteral("Ann"), {QStringLiteral("+15550100001")}, std::nullopt,
                                 std::make_shared<const ContactInfo>(info)};
        // The detail keys come after id and name and before places and phones, matching the order
        // in which outgoing writes them.
        Json expected = Json{{"id", "c1"}, {"name", "Ann"}};
        const Json details = info.toJson();
        for (const auto &[key, value] : details.get_ref<const Json::object_t &>())
            expected[key] = value;
        expected["places"] = Json::array();
        expected["phones"] = {phone("+15550100001")};
        EXPECT_EQ(ContactsBackupService::outgoing(entry).dump(), expected.dump());
    }
}

TEST(ContactsBackupFormTest, UploadFormCountsRefusedContactsAndHoldsTheLimit)
{
    const Json good = contact(Json::object());
    const Json refused = {{"name", "No number"}};

    // maxContacts good contacts with a refused one at each end: 10002 inputs but only 10000 kept,
    // so the limit applies to the contacts that are kept.
    QList<Json> contacts(ContactsBackupService::maxContacts, good);
    contacts.append(refused);
    contacts.prepend(refused);
    const ContactsBackupService::UploadForm form = ContactsBackupService::uploadForm(contacts, true);
    EXPECT_EQ(form.sent, 10000);
    EXPECT_EQ(form.rejected, 2);
    const Json expected{{"contacts", std::vector<Json>(10000, cleaned(Json::object()))}, {"automatic", true}};
    EXPECT_EQ(form.body, json::dump(expected));
    // The automatic key is written only when it is true.
    EXPECT_EQ(ContactsBackupService::uploadForm({good}, false).body, json::dump({{"contacts", {cleaned(Json::object())}}}));
    // When every contact is refused the body still sends an empty list.
    EXPECT_EQ(ContactsBackupService::uploadForm({refused}, false).body, QByteArray(R"({"contacts":[]})"));

    // Now 10001 would be kept, one over the limit, so the form is refused with status 0, meaning
    // no request was made.
    contacts.append(good);
    try {
        ContactsBackupService::uploadForm(contacts, false);
        FAIL() << "10001 contacts were taken";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.kind, ApiError::server);
        EXPECT_EQ(error.status, 0);
        EXPECT_EQ(error.detail(), QStringLiteral("The server keeps at most 10000 contacts in one backup."));
    }
}

TEST(ContactsBackupFormTest, StampWordsTheLocalTimeOnATwelveHourClock)
{
    // Worked as "MMM d, yyyy h:mm am/pm": 21:05 gives 9:05 pm, 0:05 gives 12:05 am, noon gives
    // 12:00 pm, and the seconds in 9:07:59 are dropped.
    const std::vector<std::pair<QDateTime, QString>> cases = {
        {QDateTime(QDate(2026, 3, 3), QTime(21, 5)), QStringLiteral("Mar 3, 2026 9:05 pm")},
        {QDateTime(QDate(2026, 1, 14), QTime(0, 5)), QStringLiteral("Jan 14, 2026 12:05 am")},
        {QDateTime(QDate(2025, 12, 31), QTime(12, 0)), QStringLiteral("Dec 31, 2025 12:00 pm")},
        {QDateTime(QDate(2026, 9, 1), QTime(9, 7, 59)), QStringLiteral("Sep 1, 2026 9:07 am")},
        {QDateTime(QDate(2026, 5, 20), QTime(11, 59)), QStringLiteral("May 20, 2026 11:59 am")},
    };
    for (const auto &[time, words] : cases) {
        EXPECT_EQ(ContactsBackupService::stamp(time), words);
        // The same instant given in UTC words the same, so stamp converts to local time before
        // formatting.
        EXPECT_EQ(ContactsBackupService::stamp(time.toUTC()), words) << "read in local time";
    }
}
