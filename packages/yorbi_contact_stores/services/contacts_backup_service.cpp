#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"
#include "yorbi_contact_stores/services/service_endpoints.h"

#include <array>
#include <memory>

namespace yorbi {

namespace {

QString idText(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return json::toQString(value.get_ref<const std::string &>());
    return QString::fromUtf8(json::dump(value));
}

QStringList numbersOf(const Json &contact)
{
    QStringList numbers;
    const auto add = [&numbers](const Json *value) {
        if (value && value->is_string() && !value->get_ref<const std::string &>().empty())
            numbers.append(json::toQString(value->get_ref<const std::string &>()));
    };
    if (const Json *list = json::member(contact, "numbers"); list && list->is_array()) {
        for (const Json &element : *list)
            add(&element);
    } else if (const Json *phones = json::member(contact, "phones"); phones && phones->is_array()) {
        for (const Json &element : *phones)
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
    if (!id || !createdAt)
        return std::nullopt;
    // A time without a zone designator reads as local time.
    const QDateTime time = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    const Json *count = json::member(value, "contacts");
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
    contacts = {};
    QByteArray body = std::move(form.body);
    const Json answer = co_await m_api.postEncoded(ServiceEndpoints::contacts, std::move(body), token);
    const Json *kept = json::member(answer, "contacts");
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
    const auto contacts = answer.is_object() ? answer.find("contacts") : answer.end();
    if (contacts == answer.end() || !contacts->is_array())
        return book;
    const QString fallbackPrefix = u'b' + QString::number(backupId) + u'.';
    book.entries.reserve(qsizetype(contacts->size()));
    book.raw.reserve(qsizetype(contacts->size()));
    for (size_t at = 0; at < contacts->size(); ++at) {
        Json &element = (*contacts)[at];
        if (!element.is_object())
            continue;
        const QString index = QString::number(at);
        ContactEntry entry = entryOf(element, fallbackPrefix + index);
        if (book.raw.contains(entry.id))
            entry.id += u'#' + index;
        book.raw.insert(entry.id, std::move(element));
        book.entries.append(std::move(entry));
    }
    return book;
}

ContactEntry ContactsBackupService::entryOf(const Json &contact, const QString &fallbackId)
{
    const Json *idValue = json::member(contact, "id");
    QString id = idValue ? idText(*idValue) : QString();
    if (id.isEmpty())
        id = fallbackId;
    return ContactEntry{std::move(id), json::stringOr(contact, "name"), numbersOf(contact), std::nullopt,
                        std::make_shared<const ContactInfo>(ContactInfo::fromJson(contact))};
}

QString ContactsBackupService::stamp(const QDateTime &time)
{
    static constexpr std::array<const char *, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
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
