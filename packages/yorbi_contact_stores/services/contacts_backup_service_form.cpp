// The upload form of a contact and the cleaning every contact passes on its way into the upload
// body, written as JSON text in the same pass.
#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include "yorbi_contact_stores/services/compact_json_writer.h"
#include "yorbi_device/services/plain_text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

namespace yorbi {

namespace {

// A plus sign and 3 to 31 digits, nothing else.
bool isUploadNumber(const std::string &text)
{
    if (text.size() < 4 || text.size() > 32 || text[0] != '+')
        return false;
    for (size_t at = 1; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
    }
    return true;
}

// The first `limit` UTF-16 units, one fewer when the cut would part a surrogate pair.
QStringView cutAt(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype end = limit;
    if (end > 0 && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return text.first(end);
}

// No blank at either end of the text: nothing to trim.
bool hasPlainEnds(std::string_view text)
{
    const auto plain = [](unsigned char byte) { return byte > 0x20 && byte < 0x7F; };
    return !text.empty() && plain(text.front()) && plain(text.back());
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Nothing for a text that is empty once trimmed; else the trimmed text, cut to `limit`: the text
// itself when that leaves it as it was, else `room`, which holds the changed copy.
std::optional<std::string_view> cleanText(const std::string &text, qsizetype limit, std::string &room)
{
    // Most texts are short and plain: the bytes outnumber the UTF-16 units, so nothing is cut.
    if (qsizetype(text.size()) <= limit && hasPlainEnds(text))
        return std::string_view(text);
    const QString decoded = QString::fromStdString(text);
    const QStringView kept = cutAt(trimmedView(decoded), limit);
    if (kept.isEmpty())
        return std::nullopt;
    room = kept.toString().toStdString();
    return std::string_view(room);
}

std::optional<std::string_view> cleanMember(const Json &object, std::string_view key, qsizetype limit, std::string &room)
{
    const Json *value = json::member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return cleanText(value->get_ref<const std::string &>(), limit, room);
}

// An e-mail address trimmed and never cut: a shortened one would reach somebody else. Nothing when
// it is empty or too long.
std::optional<std::string_view> cleanAddress(const std::string &address, qsizetype limit, std::string &room)
{
    if (qsizetype(address.size()) <= limit && hasPlainEnds(address) && isAscii(address))
        return std::string_view(address);
    const QString decoded = QString::fromStdString(address);
    const QStringView kept = trimmedView(decoded);
    if (kept.isEmpty() || kept.size() > limit)
        return std::nullopt;
    room = kept.toString().toStdString();
    return std::string_view(room);
}

// One JSON object or array being written: its parts go in as they come, a comma before each but
// the first.
class JsonList
{
public:
    JsonList(std::string &out, char open, char close)
        : m_out(out)
        , m_close(close)
    {
        m_out += open;
    }

    // The text of the next element; the caller appends the value.
    std::string &next()
    {
        if (!m_empty)
            m_out += ',';
        m_empty = false;
        return m_out;
    }

    // The next member, its key written; the caller appends the value. Keys are plain ASCII.
    std::string &member(std::string_view key)
    {
        next() += '"';
        m_out += key;
        m_out += "\":";
        return m_out;
    }

    void textMember(std::string_view key, std::string_view text) { appendJsonText(member(key), text); }
    void textOrNullMember(std::string_view key, std::optional<std::string_view> text)
    {
        if (text)
            textMember(key, *text);
        else
            member(key) += "null";
    }

    void close() { m_out += m_close; }

private:
    std::string &m_out;
    char m_close;
    bool m_empty = true;
};

void appendInteger(std::string &out, qint64 number)
{
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    out.append(digits.data(), end);
}

const Json *arrayMember(const Json &object, std::string_view key)
{
    const Json *value = json::member(object, key);
    return value && value->is_array() ? value : nullptr;
}

struct Limit
{
    const char *key;
    qsizetype length;
};

constexpr std::array<Limit, 9> detailTexts{{
    {"firstName", 100}, {"middleName", 100}, {"lastName", 100}, {"prefix", 30}, {"suffix", 30},
    {"nickname", 100},  {"company", 255},    {"jobTitle", 255}, {"notes", 5000},
}};

constexpr std::array<Limit, 6> addressParts{{
    {"street", 255}, {"city", 100}, {"region", 100}, {"postalCode", 32}, {"country", 100}, {"label", 64},
}};

constexpr qsizetype idLimit = 191;
constexpr qsizetype nameLimit = 255;
constexpr qsizetype labelLimit = 64;
constexpr qsizetype placeTypeLimit = 128;
constexpr qsizetype placeNameLimit = 255;
constexpr qsizetype emailLimit = 254;

// A number that passed the cleaning, with the phone object it came in when it was no bare text.
struct KeptPhone
{
    const std::string *number;
    const Json *detail;
};

struct KeptPhones
{
    std::array<KeptPhone, ContactsBackupService::maxNumbers> phones;
    size_t count = 0;

    bool empty() const { return count == 0; }
};

KeptPhones keptPhones(const Json &contact)
{
    KeptPhones kept;
    const Json *list = arrayMember(contact, "phones");
    if (!list)
        return kept;
    for (const Json &element : *list) {
        const Json *number = element.is_object() ? json::member(element, "number") : &element;
        if (kept.count >= kept.phones.size() || !number || !number->is_string()
            || !isUploadNumber(number->get_ref<const std::string &>()))
            continue;
        const std::string &text = number->get_ref<const std::string &>();
        const auto taken = kept.phones.begin() + qsizetype(kept.count);
        if (std::any_of(kept.phones.begin(), taken, [&](const KeptPhone &earlier) { return *earlier.number == text; }))
            continue;
        kept.phones[kept.count++] = KeptPhone{&text, element.is_object() ? &element : nullptr};
    }
    return kept;
}

// Each element of the array under `key`, given to `write` with the list it writes into.
template<typename Write>
void writeEach(JsonList &into, const Json &contact, std::string_view key, Write write)
{
    JsonList written(into.member(key), '[', ']');
    if (const Json *list = arrayMember(contact, key)) {
        for (const Json &element : *list)
            write(element, written);
    }
    written.close();
}

void writePhones(JsonList &into, const KeptPhones &kept, std::string &room)
{
    JsonList phones(into.member("phones"), '[', ']');
    for (size_t at = 0; at < kept.count; ++at) {
        const KeptPhone &phone = kept.phones[at];
        JsonList form(phones.next(), '{', '}');
        form.textMember("number", *phone.number);
        form.textOrNullMember("raw", phone.detail ? cleanMember(*phone.detail, "raw", labelLimit, room) : std::nullopt);
        form.textOrNullMember("label", phone.detail ? cleanMember(*phone.detail, "label", labelLimit, room) : std::nullopt);
        form.close();
    }
    phones.close();
}

void writePlaces(JsonList &into, const Json &contact, std::string &room)
{
    qsizetype seen = 0; // elements that are no object count as well
    writeEach(into, contact, "places", [&](const Json &element, JsonList &places) {
        if (seen++ >= ContactsBackupService::maxPlaces || !element.is_object())
            return;
        JsonList place(places.next(), '{', '}');
        place.textMember("type", cleanMember(element, "type", placeTypeLimit, room).value_or(std::string_view()));
        place.textMember("name", cleanMember(element, "name", placeNameLimit, room).value_or(std::string_view()));
        place.close();
    });
}

void writeEmails(JsonList &into, const Json &contact, std::string &room)
{
    writeEach(into, contact, "emails", [&](const Json &element, JsonList &emails) {
        const Json *address = json::member(element, "address");
        if (!address || !address->is_string())
            return;
        const std::optional<std::string_view> kept = cleanAddress(address->get_ref<const std::string &>(), emailLimit, room);
        if (!kept)
            return;
        JsonList email(emails.next(), '{', '}');
        email.textMember("address", *kept);
        email.textOrNullMember("label", cleanMember(element, "label", labelLimit, room));
        email.close();
    });
}

void writeAddresses(JsonList &into, const Json &contact, std::string &room)
{
    writeEach(into, contact, "addresses", [&](const Json &element, JsonList &addresses) {
        if (!element.is_object())
            return;
        JsonList address(addresses.next(), '{', '}');
        for (const Limit &part : addressParts)
            address.textOrNullMember(part.key, cleanMember(element, part.key, part.length, room));
        address.close();
    });
}

// Thousands of small objects are built per upload: each gets its room at once, and its members,
// whose keys are known to differ, go in without a search.
Json objectWithRoom(size_t members)
{
    Json object = Json::object();
    object.get_ref<Json::object_t &>().reserve(members);
    return object;
}

void put(Json &object, const char *key, Json value)
{
    object.get_ref<Json::object_t &>().emplace_back(key, std::move(value));
}

Json twoMembers(const char *firstKey, Json first, const char *secondKey, Json second)
{
    Json object = objectWithRoom(2);
    put(object, firstKey, std::move(first));
    put(object, secondKey, std::move(second));
    return object;
}

Json phoneForm(Json number, Json raw, Json label)
{
    Json phone = objectWithRoom(3);
    put(phone, "number", std::move(number));
    put(phone, "raw", std::move(raw));
    put(phone, "label", std::move(label));
    return phone;
}

// Whether the digits of `number` end with those of `phone`, the other characters skipped: true
// when `phone` has no digit at all.
bool digitsEndWith(QStringView number, QStringView phone)
{
    qsizetype inNumber = number.size();
    for (qsizetype inPhone = phone.size(); inPhone-- > 0;) {
        if (!isAsciiDigit(phone[inPhone].unicode()))
            continue;
        while (inNumber > 0 && !isAsciiDigit(number[inNumber - 1].unicode()))
            --inNumber;
        if (inNumber == 0 || number[--inNumber] != phone[inPhone])
            return false;
    }
    return true;
}

Json phonesOf(const ContactEntry &entry)
{
    Json phones = Json::array();
    phones.get_ref<Json::array_t &>().reserve(size_t(entry.numbers.size()));
    QVarLengthArray<bool, 8> used(entry.numbers.size(), false);
    if (entry.info) {
        for (const LabeledPhone &phone : entry.info->phones()) {
            qsizetype match = -1;
            for (qsizetype at = 0; at < entry.numbers.size() && match < 0; ++at) {
                if (entry.numbers[at] == phone.number || digitsEndWith(entry.numbers[at], phone.number))
                    match = at;
            }
            if (match < 0 || used[match])
                continue;
            used[match] = true;
            phones.push_back(phoneForm(json::toStd(entry.numbers[match]), json::toStd(phone.number),
                                       phone.label ? Json(json::toStd(*phone.label)) : Json(nullptr)));
        }
    }
    for (qsizetype at = 0; at < entry.numbers.size(); ++at) {
        if (!used[at])
            phones.push_back(phoneForm(json::toStd(entry.numbers[at]), nullptr, nullptr));
    }
    return phones;
}

} // namespace

Json ContactsBackupService::outgoing(const ContactEntry &entry)
{
    Json map = objectWithRoom(4 + (entry.info ? detailTexts.size() + 3 : 0));
    put(map, "id", json::toStd(entry.id));
    put(map, "name", json::toStd(entry.name));
    Json places = Json::array();
    if (entry.info) {
        entry.info->appendJson(map);
        QList<ContactAccountRef> seen;
        for (const ContactAccountRef &place : entry.info->places()) {
            if (seen.contains(place))
                continue;
            seen.append(place);
            places.push_back(twoMembers("type", json::toStd(place.type), "name", json::toStd(place.name)));
        }
    }
    put(map, "places", std::move(places));
    put(map, "phones", phonesOf(entry));
    return map;
}

bool ContactsBackupService::sanitise(const Json &contact, std::string &out)
{
    const KeptPhones phones = keptPhones(contact);
    const Json *idValue = json::member(contact, "yorbiContactId");
    const qint64 yorbiContactId = (idValue ? ApiClient::asInt(*idValue) : std::nullopt).value_or(0);
    const bool idCounts = yorbiContactId >= 1;
    if (phones.empty() && !idCounts)
        return false;

    std::string room; // a text the cleaning changed, until it is written
    JsonList clean(out, '{', '}');
    if (const std::optional<std::string_view> id = cleanMember(contact, "id", idLimit, room))
        clean.textMember("id", *id);
    if (const std::optional<std::string_view> name = cleanMember(contact, "name", nameLimit, room))
        clean.textMember("name", *name);
    else
        clean.textMember("name", phones.empty() ? std::string_view("Yorbi member") : *phones.phones[0].number);
    for (const Limit &text : detailTexts) {
        if (const std::optional<std::string_view> kept = cleanMember(contact, text.key, text.length, room))
            clean.textMember(text.key, *kept);
    }
    if (idCounts)
        appendInteger(clean.member("yorbiContactId"), yorbiContactId);
    writePlaces(clean, contact, room);
    writePhones(clean, phones, room);
    writeEmails(clean, contact, room);
    writeAddresses(clean, contact, room);
    clean.close();
    return true;
}

ContactsBackupService::UploadForm ContactsBackupService::uploadForm(const QList<Json> &contacts, bool automatic)
{
    UploadForm form;
    std::string body;
    // A phone-book contact takes some 220 bytes; growing past the guess copies the text once more.
    body.reserve(size_t(contacts.size()) * 256 + 64);
    body += "{\"contacts\":[";
    for (const Json &contact : contacts) {
        const size_t before = body.size();
        if (form.sent > 0)
            body += ',';
        if (!sanitise(contact, body)) {
            body.resize(before);
            ++form.rejected;
            continue;
        }
        if (++form.sent > maxContacts)
            throw ApiException(ApiError::server, tooManyContactsText, 0);
    }
    body += ']';
    if (automatic)
        body += ",\"automatic\":true";
    body += '}';
    form.body = QByteArray(body.data(), qsizetype(body.size()));
    return form;
}

} // namespace yorbi
