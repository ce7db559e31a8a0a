// The upload form of a contact and the cleaning every contact passes before it is sent.
#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include "yorbi_device/services/plain_text.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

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

// Nothing for a text that is empty once trimmed; else the trimmed text, cut to `limit`.
std::optional<std::string> cleanText(const std::string &text, qsizetype limit)
{
    // Most texts are short and plain: no byte beyond ASCII and no blank at either end means
    // nothing to trim, and the bytes outnumber the UTF-16 units.
    const auto plainEnd = [](unsigned char byte) { return byte > 0x20 && byte < 0x7F; };
    if (!text.empty() && qsizetype(text.size()) <= limit && plainEnd(text.front()) && plainEnd(text.back()))
        return text;
    const QString decoded = QString::fromStdString(text);
    const QStringView kept = cutAt(trimmedView(decoded), limit);
    if (kept.isEmpty())
        return std::nullopt;
    return kept.toString().toStdString();
}

std::optional<std::string> cleanText(const Json &value, qsizetype limit)
{
    if (!value.is_string())
        return std::nullopt;
    return cleanText(value.get_ref<const std::string &>(), limit);
}

std::optional<std::string> cleanMember(const Json &object, std::string_view key, qsizetype limit)
{
    const Json *value = json::member(object, key);
    return value ? cleanText(*value, limit) : std::nullopt;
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

Json textOrNull(std::optional<std::string> text)
{
    return text ? Json(std::move(*text)) : Json(nullptr);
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

// Each element of the array under `key`, given to `clean` with the list it adds to.
template<typename Clean>
Json cleanEach(const Json &contact, std::string_view key, Clean clean)
{
    Json cleaned = Json::array();
    if (const Json *list = arrayMember(contact, key)) {
        for (const Json &element : *list)
            clean(element, cleaned);
    }
    return cleaned;
}

Json cleanPhones(const Json &contact)
{
    std::vector<const std::string *> taken;
    return cleanEach(contact, "phones", [&taken](const Json &element, Json &phones) {
        const Json *number = element.is_object() ? json::member(element, "number") : &element;
        if (qsizetype(taken.size()) >= ContactsBackupService::maxNumbers || !number || !number->is_string()
            || !isUploadNumber(number->get_ref<const std::string &>()))
            return;
        const std::string &text = number->get_ref<const std::string &>();
        if (std::any_of(taken.begin(), taken.end(), [&](const std::string *earlier) { return *earlier == text; }))
            return;
        taken.push_back(&text);
        const bool detailed = element.is_object();
        phones.push_back(phoneForm(text, textOrNull(detailed ? cleanMember(element, "raw", labelLimit) : std::nullopt),
                                   textOrNull(detailed ? cleanMember(element, "label", labelLimit) : std::nullopt)));
    });
}

Json cleanPlaces(const Json &contact)
{
    qsizetype seen = 0; // elements that are no object count as well
    return cleanEach(contact, "places", [&seen](const Json &element, Json &places) {
        if (seen++ >= ContactsBackupService::maxPlaces || !element.is_object())
            return;
        places.push_back(twoMembers("type", cleanMember(element, "type", placeTypeLimit).value_or(std::string()), "name",
                              cleanMember(element, "name", placeNameLimit).value_or(std::string())));
    });
}

Json cleanEmails(const Json &contact)
{
    return cleanEach(contact, "emails", [](const Json &element, Json &emails) {
        const Json *address = json::member(element, "address");
        if (!address || !address->is_string())
            return;
        // An address is never cut: a shortened one would reach somebody else.
        const QString decoded = QString::fromStdString(address->get_ref<const std::string &>());
        const QStringView kept = trimmedView(decoded);
        if (kept.isEmpty() || kept.size() > emailLimit)
            return;
        emails.push_back(twoMembers("address", kept.toString().toStdString(), "label", textOrNull(cleanMember(element, "label", labelLimit))));
    });
}

Json cleanAddresses(const Json &contact)
{
    return cleanEach(contact, "addresses", [](const Json &element, Json &addresses) {
        if (!element.is_object())
            return;
        Json address = objectWithRoom(addressParts.size());
        for (const Limit &part : addressParts)
            put(address, part.key, textOrNull(cleanMember(element, part.key, part.length)));
        addresses.push_back(std::move(address));
    });
}

QString digitsOf(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar unit : text) {
        if (isAsciiDigit(unit.unicode()))
            digits.append(unit);
    }
    return digits;
}

Json phonesOf(const ContactEntry &entry)
{
    Json phones = Json::array();
    std::vector<bool> used(size_t(entry.numbers.size()), false);
    if (entry.info && !entry.info->phones().isEmpty()) {
        QStringList numberDigits;
        for (const QString &number : entry.numbers)
            numberDigits.append(digitsOf(number));
        for (const LabeledPhone &phone : entry.info->phones()) {
            const QString digits = digitsOf(phone.number);
            qsizetype match = -1;
            for (qsizetype at = 0; at < entry.numbers.size() && match < 0; ++at) {
                if (entry.numbers[at] == phone.number || numberDigits[at].endsWith(digits))
                    match = at;
            }
            if (match < 0 || used[size_t(match)])
                continue;
            used[size_t(match)] = true;
            phones.push_back(phoneForm(json::toStd(entry.numbers[match]), json::toStd(phone.number),
                                       phone.label ? Json(json::toStd(*phone.label)) : Json(nullptr)));
        }
    }
    for (qsizetype at = 0; at < entry.numbers.size(); ++at) {
        if (!used[size_t(at)])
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
        Json details = entry.info->toJson();
        for (auto &[key, value] : details.get_ref<Json::object_t &>())
            put(map, key.c_str(), std::move(value));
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

std::optional<Json> ContactsBackupService::sanitise(const Json &contact)
{
    Json phones = cleanPhones(contact);
    const Json *idValue = json::member(contact, "yorbiContactId");
    const std::optional<qint64> yorbiContactId = idValue ? ApiClient::asInt(*idValue) : std::nullopt;
    const bool idCounts = yorbiContactId && *yorbiContactId >= 1;
    if (phones.empty() && !idCounts)
        return std::nullopt;

    Json clean = objectWithRoom(7 + detailTexts.size());
    if (std::optional<std::string> id = cleanMember(contact, "id", idLimit))
        put(clean, "id", std::move(*id));
    if (std::optional<std::string> name = cleanMember(contact, "name", nameLimit))
        put(clean, "name", std::move(*name));
    else if (!phones.empty())
        put(clean, "name", phones.front().at("number"));
    else
        put(clean, "name", "Yorbi member");
    for (const Limit &text : detailTexts) {
        if (std::optional<std::string> kept = cleanMember(contact, text.key, text.length))
            put(clean, text.key, std::move(*kept));
    }
    if (idCounts)
        put(clean, "yorbiContactId", *yorbiContactId);
    put(clean, "places", cleanPlaces(contact));
    put(clean, "phones", std::move(phones));
    put(clean, "emails", cleanEmails(contact));
    put(clean, "addresses", cleanAddresses(contact));
    return clean;
}

ContactsBackupService::UploadForm ContactsBackupService::uploadForm(const QList<Json> &contacts, bool automatic)
{
    UploadForm form;
    Json cleaned = Json::array();
    cleaned.get_ref<Json::array_t &>().reserve(size_t(contacts.size()));
    for (const Json &contact : contacts) {
        if (std::optional<Json> clean = sanitise(contact))
            cleaned.push_back(std::move(*clean));
        else
            ++form.rejected;
    }
    form.sent = qint64(cleaned.size());
    if (form.sent > maxContacts)
        throw ApiException(ApiError::server, tooManyContactsText, 0);
    form.body = Json::object();
    form.body["contacts"] = std::move(cleaned);
    if (automatic)
        form.body["automatic"] = true;
    return form;
}

} // namespace yorbi
