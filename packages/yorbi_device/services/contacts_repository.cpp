/*
 * Turns vCard files and JSON records into RawContact lists, and raw contacts into display entries.
 * VCardContactsRepository holds either server contacts or picked-file contacts: pickFile and
 * useServerContacts each reset the other, and loadRaw answers a copy of whichever is set.
 * normalize keeps only contacts with at least one number that normalises. The base repository's
 * loadOne, openEditor and openNewContact answer nothing.
 */
#include "yorbi_device/services/contacts_repository.h"

#include "platform/file_picker.h"
#include "yorbi_device/services/phone_normalizer.h"
#include "yorbi_device/services/plain_text.h"
#include "yorbi_device/services/vcard_file.h"
#include "yorbi_device/services/vcard_parser.h"

#include <QVarLengthArray>

#include <algorithm>

namespace yorbi {

namespace {

// "vcf" and the card's index, written straight into a string of its size: a file may hold a
// hundred thousand of them.
QString vcardId(qsizetype index)
{
    // Digits are gathered least significant first; 24 places exceed the 19 digits of the largest
    // 64-bit value.
    char digits[24];
    qsizetype count = 0;
    // A do-while, so index 0 still writes one digit: "vcf0".
    do {
        digits[count++] = char('0' + index % 10);
        index /= 10;
    } while (index > 0);
    QString id(3 + count, Qt::Uninitialized);
    QChar *out = id.data();
    *out++ = u'v';
    *out++ = u'c';
    *out++ = u'f';
    // Reads the digits backwards to put the most significant first; for index 42 the buffer holds
    // '2','4' and the id is "vcf42".
    while (count > 0)
        *out++ = QLatin1Char(digits[--count]);
    return id;
}

// The one type group of the file dialog. (Built outside the coroutine: GCC 12 mishandles
// initializer lists in coroutine frames.)
QList<platform::FileTypeGroup> vcardFiles()
{
    return {platform::FileTypeGroup{
        QStringLiteral("Contacts (vCard)"),
        {QStringLiteral("text/vcard"), QStringLiteral("text/x-vcard"), QStringLiteral("text/directory")},
        {QStringLiteral("public.vcard")},
        {QStringLiteral("vcf"), QStringLiteral("vcard")},
    }};
}

QList<RawContact> rawFromCards(QList<VCardContact> cards)
{
    QList<RawContact> raw;
    raw.reserve(cards.size());
    // Ids are the cards' positions, so the same card gets a different id when the file order
    // changes.
    for (qsizetype index = 0; index < cards.size(); ++index) {
        VCardContact &card = cards[index];
        QList<LabeledPhone> phones;
        phones.reserve(card.numbers.size());
        // The phones are copied from card.numbers before the RawContact below moves card.numbers
        // out.
        for (const QString &number : std::as_const(card.numbers))
            phones.append(LabeledPhone{number, std::nullopt});
        // The info carries only the unlabelled phones and the card's contactId; texts, emails,
        // addresses and accounts are empty.
        auto info = std::make_shared<const ContactInfo>(ContactInfo::Texts{}, std::move(phones), QList<LabeledEmail>{},
                                                        QList<PostalAddress>{}, QList<ContactAccountRef>{}, card.contactId);
        raw.append(RawContact{vcardId(index), std::move(card.name), std::move(card.numbers), std::nullopt, std::move(info),
                              card.frequency});
    }
    return raw;
}

} // namespace

std::optional<RawContact> RawContact::fromJson(const Json &value)
{
    const std::optional<QString> id = json::optString(value, "id");
    const std::optional<QString> displayName = json::optString(value, "displayName");
    // A record lacking id or displayName is rejected entirely.
    if (!id || !displayName)
        return std::nullopt;
    QStringList numbers;
    if (const Json *list = json::member(value, "numbers"); list && !list->is_null()) {
        // An absent or null numbers member gives an empty list, but any other non-array rejects
        // the record; non-string items inside an array are skipped.
        if (!list->is_array())
            return std::nullopt;
        for (const Json &number : *list) {
            if (number.is_string())
                numbers.append(json::toQString(number.get_ref<const std::string &>()));
        }
    }
    ContactInfoPtr info;
    if (const Json *details = json::member(value, "info"); details && details->is_object())
        info = std::make_shared<const ContactInfo>(ContactInfo::fromJson(*details));
    return RawContact{*id, *displayName, std::move(numbers), std::nullopt, std::move(info),
                      json::exactInt(value, "frequency").value_or(0)};
}

Json RawContact::toJson() const
{
    Json numberList = Json::array();
    for (const QString &number : numbers)
        numberList.push_back(json::toStd(number));
    Json object{{"id", json::toStd(id)}, {"displayName", json::toStd(displayName)}, {"numbers", std::move(numberList)}};
    if (info)
        object["info"] = info->toJson();
    // frequency is written only when non-zero, which fromJson reads back as 0 when it is absent.
    if (frequency != 0)
        object["frequency"] = frequency;
    return object;
}

QCoro::Task<std::optional<RawContact>> ContactsRepository::loadOne(QString)
{
    co_return std::nullopt;
}

QCoro::Task<bool> ContactsRepository::openEditor(QString)
{
    co_return false;
}

QCoro::Task<std::optional<QString>> ContactsRepository::openNewContact(QString, std::optional<QString>)
{
    co_return std::nullopt;
}

// Built in the order of `raw`, each contact's strings one after another, then moved into
// display order: a walk in file order reads memory in the order it was written.
QList<ContactEntry> ContactsRepository::normalize(const QList<RawContact> &raw, const PhoneNormalizer &normalizer)
{
    QList<ContactEntry> entries;
    entries.reserve(raw.size());
    // Reused for every contact; up to 8 numbers fit without a heap allocation.
    QVarLengthArray<QString, 8> found;
    for (const RawContact &contact : raw) {
        found.clear();
        for (const QString &number : contact.numbers) {
            if (std::optional<QString> normalized = normalizer.normalizeShared(number))
                found.append(std::move(*normalized));
        }
        if (found.isEmpty())
            continue;
        QString name = trimmed(contact.displayName);
        // found is still in input order here, so the fallback name is the first number that
        // normalised, not the smallest after the sort below.
        if (name.isEmpty())
            name = found.front(); // the first number that normalised
        // Sorting then std::unique drops repeated numbers, so the stored numbers are sorted; for
        // example "+12", "+11", "+12" become "+11", "+12".
        std::sort(found.begin(), found.end());
        const auto unique = std::unique(found.begin(), found.end());
        entries.append(ContactEntry{contact.id, std::move(name),
                                    QStringList(std::make_move_iterator(found.begin()), std::make_move_iterator(unique)), contact.photo,
                                    contact.info});
    }
    ContactEntry::sortForDisplay(entries);
    return entries;
}

VCardContactsRepository::VCardContactsRepository(const VCardParser &parser)
    : m_parser(parser)
{
}

QCoro::Task<bool> VCardContactsRepository::pickFile()
{
    std::optional<QString> path =
        co_await platform::FilePicker::instance().openFile(vcardFiles(), QStringLiteral("Compare these contacts"));
    // A cancelled dialog leaves both stored lists untouched.
    if (!path)
        co_return false;
    m_vcfContacts = rawFromCards(readVCardFile(*path, m_parser));
    m_serverContacts.reset();
    co_return true;
}

void VCardContactsRepository::useServerContacts(const QList<RawContact> &contacts)
{
    m_serverContacts = contacts; // a copy: later changes of the caller's list do not reach it
    m_vcfContacts.reset();
}

QCoro::Task<QList<RawContact>> VCardContactsRepository::loadRaw()
{
    // Copies: co_return of a stored list would move it out of the repository.
    if (m_serverContacts)
        co_return QList<RawContact>(*m_serverContacts);
    if (m_vcfContacts)
        co_return QList<RawContact>(*m_vcfContacts);
    // Neither source set gives an empty list.
    co_return {};
}

QList<RawContact> VCardContactsRepository::rawFromVcf(QStringView text)
{
    // Parses with the shared parser, not this repository's m_parser.
    return rawFromCards(VCardParser::shared().parse(text));
}

} // namespace yorbi
