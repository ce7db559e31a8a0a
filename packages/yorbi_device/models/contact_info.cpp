/*
 * Reads and writes a contact's details as JSON and turns account types into readable labels.
 * ContactInfo::fromJson walks the object's members once. It sends the nine text keys into Texts
 * through member pointers, and each list key to listOf with the matching element reader, which
 * drops elements the reader rejects. The resulting ContactInfo keeps phones and the id inline, and
 * moves texts, emails, addresses and places into one shared immutable block only when any of them
 * has content; accessors fall back to a static empty block. appendJson writes back texts, id,
 * emails and addresses only, and ContactAccountRef::service maps a type through an exact table,
 * then a substring table in order.
 */
#include "yorbi_device/models/contact_info.h"

#include "yorbi_device/services/plain_text.h"

#include <QHash>
#include <QHashFunctions>

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace yorbi {

namespace {

std::optional<QString> labelOf(const Json &object)
{
    return json::optString(object, "label");
}

// A missing label is written as JSON null and a present one as a string, even when that string is
// empty.
Json labelJson(const std::optional<QString> &label)
{
    return label ? Json(json::toStd(*label)) : Json(nullptr);
}

// The elements of the array that `read` makes a record of.
template<typename Read>
auto listOf(const Json &array, Read read)
{
    // The record type is the value_type of whatever optional `read` returns, e.g. LabeledPhone for
    // LabeledPhone::fromJson.
    QList<typename std::invoke_result_t<Read, const Json &>::value_type> records;
    // Anything but an array, null included, yields an empty list rather than an error.
    if (!array.is_array())
        return records;
    records.reserve(qsizetype(array.size()));
    for (const Json &element : array) {
        // Elements the reader rejects are skipped, so the list may be shorter than the array:
        // ["555", "", 7] read by LabeledPhone::fromJson gives one phone.
        if (auto record = read(element))
            records.append(std::move(*record));
    }
    return records;
}

std::optional<ContactAccountRef> placeOf(const Json &value)
{
    // Any object is accepted whatever its members hold; only non-objects are dropped from the
    // places list.
    if (!value.is_object())
        return std::nullopt;
    return ContactAccountRef{json::stringOr(value, "name"), json::stringOr(value, "type")};
}

// Accepts the id as a JSON string or as a number that exactInt accepts; either way it must be at
// least 1, so 42 gives 42 while 0 and -3 give nothing.
std::optional<qint64> contactIdOf(const Json &value)
{
    std::optional<qint64> id;
    if (value.is_string())
        id = parseInteger(json::toQString(value.get_ref<const std::string &>()));
    else
        id = json::exactInt(value);
    if (id && *id <= 0)
        return std::nullopt;
    return id;
}

// The text detail a key names, or null.
QString ContactInfo::Texts::*textOf(std::string_view key)
{
    using Texts = ContactInfo::Texts;
    // Nine keys checked by a linear scan; a key not listed returns null, which sends
    // ContactInfo::fromJson on to its list keys.
    static constexpr std::array<std::pair<std::string_view, QString Texts::*>, 9> texts{{
        {"firstName", &Texts::firstName}, {"middleName", &Texts::middleName}, {"lastName", &Texts::lastName},
        {"prefix", &Texts::prefix},       {"suffix", &Texts::suffix},         {"nickname", &Texts::nickname},
        {"company", &Texts::company},     {"jobTitle", &Texts::jobTitle},     {"notes", &Texts::notes},
    }};
    for (const auto &[name, text] : texts) {
        if (name == key)
            return text;
    }
    return nullptr;
}

// A lower-case account type, or fragment of one, and the label shown for it; service() lowers the
// type before comparing, so a key with capitals could never match.
struct ServiceLabel
{
    const char16_t *key;
    const char16_t *label;
};

// Matched against the whole lowered type before the fragments, so a full type keeps its own label
// even when it also contains a fragment that would give another.
constexpr std::array<ServiceLabel, 24> exactServices{{
    {u"org.thoughtcrime.securesms", u"Signal"},
    {u"com.whatsapp", u"WhatsApp"},
    {u"com.whatsapp.w4b", u"WhatsApp Business"},
    {u"org.telegram.messenger", u"Telegram"},
    {u"com.viber.voip", u"Viber"},
    {u"com.facebook.auth.login", u"Facebook"},
    {u"com.facebook.messenger", u"Messenger"},
    {u"com.skype.contacts.sync", u"Skype"},
    {u"com.skype.raider", u"Skype"},
    {u"com.linkedin.android", u"LinkedIn"},
    {u"com.microsoft.office.outlook.user_account", u"Outlook"},
    {u"com.samsung.android.coreapps", u"Samsung"},
    {u"com.motorola.blur.service.bsutils.motorola", u"Motorola"},
    {u"com.android.huawei.phone", u"This device"},
    {u"com.htc.android.pcsc", u"This device"},
    {u"com.sonyericsson.localcontacts", u"This device"},
    {u"com.lge.sync", u"This device"},
    {u"com.zte.account", u"This device"},
    {u"com.oppo.contacts.device", u"This device"},
    {u"com.coloros.contacts", u"This device"},
    {u"com.xiaomi", u"Mi account"},
    {u"com.google.android.gm.exchange", u"Exchange"},
    {u"com.android.exchange", u"Exchange"},
    {u"org.calderwisp.cloud", u"Yorbi Cloud"},
}};

// Consulted in this order after the exact types.
constexpr std::array<ServiceLabel, 20> serviceFragments{{
    {u"exchange", u"Exchange"},
    {u"com.microsoft", u"Exchange"},
    {u"outlook", u"Exchange"},
    {u"sim", u"SIM card"},
    {u"local", u"This device"},
    {u"vnd.sec.contact.phone", u"This device"},
    {u".phone", u"This device"},
    {u"whatsapp", u"WhatsApp"},
    {u"telegram", u"Telegram"},
    {u"viber", u"Viber"},
    {u"signal", u"Signal"},
    {u"skype", u"Skype"},
    {u"facebook", u"Facebook"},
    {u"linkedin", u"LinkedIn"},
    {u"samsung", u"Samsung account"},
    {u"com.osp.app.signin", u"Samsung account"},
    {u"xiaomi", u"Mi account"},
    {u"huawei", u"Huawei ID"},
    {u"icloud", u"iCloud"},
    {u"apple", u"iCloud"},
}};

} // namespace

std::optional<LabeledPhone> LabeledPhone::fromJson(const Json &value)
{
    // A bare string is a number without a label; an empty one is rejected.
    if (value.is_string()) {
        QString number = json::toQString(value.get_ref<const std::string &>());
        if (number.isEmpty())
            return std::nullopt;
        return LabeledPhone{std::move(number), std::nullopt};
    }
    if (!value.is_object())
        return std::nullopt;
    // "raw" wins whenever it is there at all; "number" only stands in for a missing or null one.
    const Json *raw = json::member(value, "raw");
    // E.g. {"raw": "", "number": "555"} is rejected: the empty raw is present and not null, so
    // number is never read.
    const Json *number = (!raw || raw->is_null()) ? json::member(value, "number") : raw;
    // A missing, non-string or empty chosen value rejects the whole phone; the text is kept as
    // typed.
    if (!number || !number->is_string() || number->get_ref<const std::string &>().empty())
        return std::nullopt;
    return LabeledPhone{json::toQString(number->get_ref<const std::string &>()), labelOf(value)};
}

Json LabeledPhone::toJson() const
{
    // Always writes both keys, the label as null when absent; the number goes under "number",
    // never "raw".
    return Json{{"number", json::toStd(number)}, {"label", labelJson(label)}};
}

std::optional<LabeledEmail> LabeledEmail::fromJson(const Json &value)
{
    // The address is the only required member; a label without one is lost.
    QString address = json::stringOr(value, "address");
    if (address.isEmpty())
        return std::nullopt;
    return LabeledEmail{std::move(address), labelOf(value)};
}

Json LabeledEmail::toJson() const
{
    return Json{{"address", json::toStd(address)}, {"label", labelJson(label)}};
}

bool PostalAddress::isEmpty() const
{
    // The label is excluded, so an address with only a label counts as empty.
    return street.isEmpty() && city.isEmpty() && region.isEmpty() && postalCode.isEmpty() && country.isEmpty();
}

std::optional<PostalAddress> PostalAddress::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    PostalAddress address{json::stringOr(value, "street"), json::stringOr(value, "city"),
                          json::stringOr(value, "region"), json::stringOr(value, "postalCode"),
                          json::stringOr(value, "country"), labelOf(value)};
    // {"label": "home"} alone is dropped here, as is an object whose five fields are all empty.
    if (address.isEmpty())
        return std::nullopt;
    return address;
}

Json PostalAddress::toJson() const
{
    return Json{{"street", json::toStd(street)},
                {"city", json::toStd(city)},
                {"region", json::toStd(region)},
                {"postalCode", json::toStd(postalCode)},
                {"country", json::toStd(country)},
                {"label", labelJson(label)}};
}

QString ContactAccountRef::service() const
{
    // Types compare case-insensitively through this lowered copy; the final fallback still returns
    // the type as given.
    const QString lowered = type.toLower();
    // No type at all means the contact lives on the device itself.
    if (lowered.isEmpty())
        return QStringLiteral("This device");
    for (const ServiceLabel &exact : exactServices) {
        if (lowered == QStringView(exact.key))
            return QString::fromUtf16(exact.label);
    }
    // This one type is compared exactly, between the two tables, so longer types that merely
    // contain it fall through to the fragments.
    if (lowered == u"com.google")
        return QStringLiteral("Google Contacts");
    // The first fragment found wins, so order matters: "a.phone.sim" gives SIM card because "sim"
    // precedes ".phone", and "acme.local" gives This device.
    for (const ServiceLabel &fragment : serviceFragments) {
        if (lowered.contains(QStringView(fragment.key)))
            return QString::fromUtf16(fragment.label);
    }
    // No match returns the type unchanged, case included: "Acme.Sync" stays "Acme.Sync".
    return type;
}

QString ContactAccountRef::describe() const
{
    const QString label = service();
    const QString shownName = trimmed(name);
    const QString loweredName = shownName.toLower();
    // The name is left out when it only repeats the type or the label, ignoring case: type
    // "acme.sync" with name "ACME.SYNC" gives "acme.sync", while an empty type with name "Work"
    // gives "This device · Work".
    if (shownName.isEmpty() || loweredName == type.toLower() || loweredName == label.toLower())
        return label;
    return label + QStringLiteral(" · ") + shownName;
}

size_t qHash(const ContactAccountRef &ref, size_t seed)
{
    // Hashes exactly the two fields the defaulted operator== compares, so equal refs hash alike.
    return qHashMulti(seed, ref.name, ref.type);
}

bool ContactInfo::Texts::isEmpty() const
{
    // True when all nine fields are empty; QString equality does not tell a null string from an
    // empty one.
    return *this == Texts{};
}

ContactInfo::ContactInfo(Texts texts, QList<LabeledPhone> phones, QList<LabeledEmail> emails,
                         QList<PostalAddress> addresses, QList<ContactAccountRef> places,
                         std::optional<qint64> yorbiContactId)
    : m_phones(std::move(phones))
    , m_yorbiContactId(yorbiContactId)
{
    // Phones and the id always live inline; the shared block is allocated only if one of the four
    // rarer parts has content, so a phones-only contact holds a null pointer.
    if (!texts.isEmpty() || !emails.isEmpty() || !addresses.isEmpty() || !places.isEmpty())
        m_rare = std::make_shared<const Rare>(
            Rare{std::move(texts), std::move(emails), std::move(addresses), std::move(places)});
}

const ContactInfo::Rare &ContactInfo::rare() const
{
    // One static empty block stands in for a null m_rare, so every accessor can return a reference
    // without its caller checking for null.
    static const Rare none;
    return m_rare ? *m_rare : none;
}

const ContactInfo::Texts &ContactInfo::texts() const
{
    return rare().texts;
}

const QList<LabeledEmail> &ContactInfo::emails() const
{
    return rare().emails;
}

const QList<PostalAddress> &ContactInfo::addresses() const
{
    return rare().addresses;
}

const QList<ContactAccountRef> &ContactInfo::places() const
{
    return rare().places;
}

ContactInfo ContactInfo::fromJson(const Json &object)
{
    // A non-object yields an empty ContactInfo rather than failing.
    if (!object.is_object())
        return ContactInfo();
    Texts texts;
    QList<LabeledPhone> phones;
    QList<LabeledEmail> emails;
    QList<PostalAddress> addresses;
    QList<ContactAccountRef> places;
    std::optional<qint64> contactId;
    // One pass over the members in place of a search for each of the fourteen keys read.
    for (const auto &[key, value] : object.get_ref<const Json::object_t &>()) {
        // A text key holding a non-string is ignored; it does not fall on to the list keys.
        if (QString Texts::*text = textOf(key)) {
            if (value.is_string())
                texts.*text = json::toQString(value.get_ref<const std::string &>());
        } else if (key == "phones") {
            phones = listOf(value, LabeledPhone::fromJson);
        } else if (key == "emails") {
            emails = listOf(value, LabeledEmail::fromJson);
        } else if (key == "addresses") {
            addresses = listOf(value, PostalAddress::fromJson);
        } else if (key == "places") {
            places = listOf(value, placeOf);
        } else if (key == "yorbiContactId") {
            // An id below 1 leaves contactId empty; keys matching no branch are ignored.
            contactId = contactIdOf(value);
        }
    }
    // The constructor decides whether the rare block is allocated.
    return ContactInfo(std::move(texts), std::move(phones), std::move(emails), std::move(addresses),
                       std::move(places), contactId);
}

Json ContactInfo::toJson() const
{
    Json object = Json::object();
    // The fresh empty object meets appendJson's precondition.
    appendJson(object);
    return object;
}

void ContactInfo::appendJson(Json &object) const
{
    // object must already be a JSON object; members are appended without looking for existing
    // keys, which is why it must hold none of those written here.
    auto &members = object.get_ref<Json::object_t &>();
    const Texts &all = texts();
    const std::pair<const char *, const QString *> named[] = {
        {"firstName", &all.firstName}, {"middleName", &all.middleName}, {"lastName", &all.lastName},
        {"prefix", &all.prefix},       {"suffix", &all.suffix},         {"nickname", &all.nickname},
        {"company", &all.company},     {"jobTitle", &all.jobTitle},     {"notes", &all.notes},
    };
    for (const auto &[key, text] : named) {
        // Empty texts are omitted, and a missing key reads back through fromJson as an empty
        // string.
        if (!text->isEmpty())
            members.emplace_back(key, json::toStd(*text));
    }
    if (m_yorbiContactId)
        members.emplace_back("yorbiContactId", *m_yorbiContactId);
    // Emails and addresses are always written, as an empty array when there are none, unlike the
    // texts and the id.
    Json emailList = Json::array();
    for (const LabeledEmail &email : emails())
        emailList.push_back(email.toJson());
    members.emplace_back("emails", std::move(emailList));
    Json addressList = Json::array();
    for (const PostalAddress &address : addresses())
        addressList.push_back(address.toJson());
    members.emplace_back("addresses", std::move(addressList));
}

bool ContactInfo::operator==(const ContactInfo &other) const
{
    // Compares by content through the accessors, so the result does not depend on whether either
    // contact holds a rare block.
    return texts() == other.texts() && m_phones == other.m_phones && emails() == other.emails()
        && addresses() == other.addresses() && places() == other.places()
        && m_yorbiContactId == other.m_yorbiContactId;
}

} // namespace yorbi
