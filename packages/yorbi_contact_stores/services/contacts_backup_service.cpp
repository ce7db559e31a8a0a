/*
 * Implements the backup client. upload builds the cleaned form with uploadForm and posts it.
 * backups and book send GET requests, whose answers backupsOf and bookOf turn into ContactBackup
 * lists and BackupBooks. Reading a book moves each contact object into its raw map under the
 * entry's id, so rawMaps can resend the objects exactly as stored. Ids are made unique within a
 * book, and ContactStores matches entries to raw objects by them.
 */
#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"
#include "yorbi_contact_stores/services/service_endpoints.h"

#include <algorithm>
#include <array>
#include <memory>

namespace yorbi {

namespace {

// Null gives an empty id, which bookOf replaces with a fallback. A string is taken as text, and
// any other value as its JSON text, so the number 42 becomes "42".
QString idText(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return json::toQString(value.get_ref<const std::string &>());
    return QString::fromUtf8(json::dump(value));
}

// The text of a number, sharing the copy of a phone that reads the same: most phones are
// stored once as a number and once as the phone's own text.
QString numberText(const std::string &text, const QList<LabeledPhone> &phones)
{
    // Only all-ASCII text can equal a phone number through the Latin-1 view. On a match, the
    // phone's existing QString is returned, so the list shares that string's data.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char byte) { return uchar(byte) < 0x80; });
    if (ascii) {
        const QLatin1String latin(text.data(), qsizetype(text.size()));
        for (const LabeledPhone &phone : phones) {
            if (phone.number == latin)
                return phone.number;
        }
    }
    return json::toQString(text);
}

QStringList numbersOf(const Json &contact, const QList<LabeledPhone> &phones)
{
    QStringList numbers;
    const auto add = [&numbers, &phones](const Json *value) {
        if (value && value->is_string() && !value->get_ref<const std::string &>().empty())
            numbers.append(numberText(value->get_ref<const std::string &>(), phones));
    };
    // A "numbers" array takes precedence over "phones". Elements of "phones" may be objects with a
    // "number" member or plain strings. Empty and non-string values are skipped.
    if (const Json *list = json::member(contact, "numbers"); list && list->is_array()) {
        numbers.reserve(qsizetype(list->size()));
        for (const Json &element : *list)
            add(&element);
    } else if (const Json *listed = json::member(contact, "phones"); listed && listed->is_array()) {
        numbers.reserve(qsizetype(listed->size()));
        for (const Json &element : *listed)
            add(element.is_object() ? json::member(element, "number") : &element);
    }
    return numbers;
}

} // namespace

QString ContactBackup::when() const
{
    return ContactsBackupService::stamp(createdAt);
}

std::optional<ContactBackup> ContactBackup::fromJson(const Json &value)
{
    const Json *idValue = json::member(value, "id");
    const std::optional<qint64> id = idValue ? ApiClient::asInt(*idValue) : std::nullopt;
    const std::optional<QString> createdAt = json::optString(value, "createdAt");
    // Missing either field drops the element, which backupsOf then skips.
    if (!id || !createdAt)
        return std::nullopt;
    // A time without a zone designator reads as local time.
    const QDateTime time = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    const Json *count = json::member(value, "contacts");
    // A missing or non-integer "contacts" count reads as 0.
    return ContactBackup{*id, time.toLocalTime(), count ? ApiClient::asInt(*count).value_or(0) : 0,
                         json::isTrue(value, "automatic")};
}

QList<Json> BackupBook::rawMaps() const
{
    QList<Json> maps;
    maps.reserve(entries.size());
    for (const ContactEntry &entry : entries)
        maps.append(raw.value(entry.id));
    return maps;
}

ContactsBackupService::ContactsBackupService()
    : ContactsBackupService(ApiClient(SharedHttp::client(), ServiceOrigin::baseUrl(), timeout))
{
}

ContactsBackupService::ContactsBackupService(ApiClient api)
    : m_api(std::move(api))
{
}

QCoro::Task<BackupReceipt> ContactsBackupService::upload(QString token, QList<Json> contacts, bool automatic)
{
    UploadForm form = uploadForm(contacts, automatic);
    // The input list is released once the form is built, before the request is awaited.
    contacts = {};
    QByteArray body = std::move(form.body);
    const Json answer = co_await m_api.postEncoded(ServiceEndpoints::contacts, std::move(body), token);
    const Json *kept = json::member(answer, "contacts");
    // When the answer lacks a "contacts" count, kept falls back to the number sent.
    co_return BackupReceipt{(kept ? ApiClient::asInt(*kept) : std::nullopt).value_or(form.sent), form.rejected};
}

QCoro::Task<QList<ContactBackup>> ContactsBackupService::backups(QString token)
{
    const Json answer = co_await m_api.get(ServiceEndpoints::contactBackups, token);
    co_return backupsOf(answer);
}

QCoro::Task<BackupBook> ContactsBackupService::book(QString token, qint64 backupId)
{
    Json answer = co_await m_api.get(ServiceEndpoints::contactBackup(backupId), token);
    co_return bookOf(backupId, std::move(answer));
}

QCoro::Task<> ContactsBackupService::deleteBackup(QString token, qint64 backupId)
{
    co_await m_api.sendEmpty("DELETE", ServiceEndpoints::contactBackup(backupId), token);
}

QList<ContactBackup> ContactsBackupService::backupsOf(const Json &answer)
{
    QList<ContactBackup> list;
    const Json *backups = json::member(answer, "backups");
    if (!backups || !backups->is_array())
        return list;
    for (const Json &element : *backups) {
        if (std::optional<ContactBackup> backup = ContactBackup::fromJson(element))
            list.append(*backup);
    }
    return list;
}

BackupBook ContactsBackupService::bookOf(qint64 backupId, Json answer)
{
    BackupBook book;
    // An answer that is not an object, or that has no "contacts" array, gives an empty book.
    const auto contacts = answer.is_object() ? answer.find("contacts") : answer.end();
    if (contacts == answer.end() || !contacts->is_array())
        return book;
    auto &elements = contacts->get_ref<Json::array_t &>();
    book.entries.reserve(qsizetype(elements.size()));
    book.raw.reserve(qsizetype(elements.size()));
    // Skipped non-object elements still advance at, so fallback ids keep the element's position.
    // Example: in backup 7, element 3 without an id gets "b7.3", and element 5 whose id "x" is
    // already taken becomes "x#5".
    for (size_t at = 0; at < elements.size(); ++at) {
        Json &element = elements[at];
        if (!element.is_object())
            continue;
        // The fallback id and the mark of a repeated one are rare: built only when needed.
        ContactEntry entry = entryOf(element);
        if (entry.id.isEmpty())
            entry.id = u'b' + QString::number(backupId) + u'.' + QString::number(at);
        if (book.raw.contains(entry.id))
            entry.id += u'#' + QString::number(at);
        // emplace, as insert takes the value by const reference and would copy the whole object.
        book.raw.emplace(entry.id, std::move(element));
        book.entries.append(std::move(entry));
    }
    return book;
}

ContactEntry ContactsBackupService::entryOf(const Json &contact)
{
    const Json *idValue = json::member(contact, "id");
    QString id = idValue ? idText(*idValue) : QString();
    // The info is parsed first, so numbersOf can share number text with its phones.
    auto info = std::make_shared<const ContactInfo>(ContactInfo::fromJson(contact));
    QStringList numbers = numbersOf(contact, info->phones());
    return ContactEntry{std::move(id), json::stringOr(contact, "name"), std::move(numbers), std::nullopt, std::move(info)};
}

QString ContactsBackupService::stamp(const QDateTime &time)
{
    static constexpr std::array<const char *, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    // Hours run 12, 1 to 11: both 0 and 12 show as 12, with am before noon and pm from noon.
    // Example: 21:05 gives "9:05 pm" and 00:07 gives "12:07 am".
    const int hour = clock.hour() % 12 == 0 ? 12 : clock.hour() % 12;
    return QStringLiteral("%1 %2, %3 %4:%5 %6")
        .arg(QLatin1String(months[size_t(date.month() - 1)]))
        .arg(date.day())
        .arg(date.year())
        .arg(hour)
        .arg(clock.minute(), 2, 10, QLatin1Char('0'))
        .arg(clock.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

} // namespace yorbi
