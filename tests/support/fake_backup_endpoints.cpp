/*
 * Serves contact backups on a FakeService (upload, list, fetch and delete), each behind a
 * bearer-token check against FakeAccountEndpoints. The constructor routes all four through
 * signedIn, which turns the token into a user id before the handler runs. Uploads drop repeated
 * contacts by sameContactKey and are stored per user in insertion order by addBackup, which tests
 * can also call directly. Listing reports them newest first, and every upload body that passes the
 * sign-in check is also kept in m_uploads.
 */
#include "tests/support/fake_backup_endpoints.h"

#include "platform/clock.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace yorbi::test {

namespace {

FakeAnswer error(int status, const char *message)
{
    return FakeAnswer::json({{"error", message}}, status);
}

// A phone may be a plain string or an object with a string "number"; other shapes, and contacts
// without a "phones" array, add nothing.
QStringList numbersOf(const Json &contact)
{
    QStringList numbers;
    const Json *phones = json::member(contact, "phones");
    if (!phones || !phones->is_array())
        return numbers;
    for (const Json &phone : *phones) {
        const Json *number = phone.is_object() ? json::member(phone, "number") : &phone;
        if (number && number->is_string())
            numbers.append(json::toQString(number->get<std::string>()));
    }
    return numbers;
}

} // namespace

FakeBackupEndpoints::FakeBackupEndpoints(FakeService &service, FakeAccountEndpoints &accounts)
    : m_accounts(accounts)
{
    service.route("POST", QStringLiteral("/api/contacts"), signedIn([this](const RecordedRequest &request, qint64 userId) {
        return upload(request, userId);
    }));
    service.route("GET", QStringLiteral("/api/contacts/backups"), signedIn([this](const RecordedRequest &, qint64 userId) {
        return list(userId);
    }));
    service.route("GET", QStringLiteral("/api/contacts/backups/{id}"), signedIn([this](const RecordedRequest &request, qint64 userId) {
        const Backup *backup = find(userId, request.params.value(QStringLiteral("id")));
        return backup ? FakeAnswer::json({{"contacts", backup->contacts}}) : error(404, "That backup is not there.");
    }));
    service.route("DELETE", QStringLiteral("/api/contacts/backups/{id}"), signedIn([this](const RecordedRequest &request, qint64 userId) {
        const Backup *backup = find(userId, request.params.value(QStringLiteral("id")));
        if (!backup)
            return error(404, "That backup is not there.");
        const qint64 id = backup->id;
        // The id is copied first because removeIf moves elements of the same list that `backup`
        // points into.
        m_backups[userId].removeIf([id](const Backup &each) { return each.id == id; });
        return FakeAnswer::empty();
    }));
}

qint64 FakeBackupEndpoints::addBackup(qint64 userId, Json contacts, QDateTime createdAt, bool automatic)
{
    // One counter serves all users, so backup ids never repeat across accounts.
    const qint64 id = m_nextId++;
    m_backups[userId].append(Backup{id, createdAt.toUTC(), automatic, std::move(contacts)});
    return id;
}

const QList<FakeBackupEndpoints::Backup> &FakeBackupEndpoints::backupsOf(qint64 userId) const
{
    // A static empty list gives a reference for users without backups, without adding an entry to
    // m_backups.
    static const QList<Backup> none;
    const auto found = m_backups.constFind(userId);
    return found == m_backups.constEnd() ? none : *found;
}

QString FakeBackupEndpoints::sameContactKey(const Json &contact)
{
    QStringList numbers = numbersOf(contact);
    // Contacts without numbers match only by "yorbiContactId" (as dumped JSON), else by "id", with
    // a '#' prefix.
    if (numbers.isEmpty()) {
        const Json *contactId = json::member(contact, "yorbiContactId");
        return u'#' + (contactId ? QString::fromUtf8(json::dump(*contactId)) : json::stringOr(contact, "id"));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // E.g. {"name":" Ann ","phones":["2","1","2"]} and
    // {"name":"ann","phones":[{"number":"1"},"2"]} both give "ann", then char 1, then "1,2".
    return json::stringOr(contact, "name").trimmed().toLower() + QChar(1) + numbers.join(u',');
}

FakeAnswer FakeBackupEndpoints::upload(const RecordedRequest &request, qint64 userId)
{
    const Json body = request.json();
    // The body is recorded before any check, so refused uploads show up here too.
    m_uploads.append(body);
    const Json *contacts = json::member(body, "contacts");
    if (!contacts || !contacts->is_array())
        return FakeAnswer::json({{"errors", {{"contacts", Json::array({"The contacts field is required."})}}}}, 422);
    // The limit applies before duplicates are dropped, so 10001 entries are refused even if most
    // repeat.
    if (contacts->size() > 10000)
        return error(422, "Too many contacts.");
    Json kept = Json::array();
    QSet<QString> seen;
    // The first contact of each key is kept in its place; non-object entries vanish silently, and
    // the answer's count is after dropping.
    for (const Json &contact : *contacts) {
        if (!contact.is_object())
            continue;
        const QString key = sameContactKey(contact);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.push_back(contact);
    }
    const qint64 count = qint64(kept.size());
    const qint64 id = addBackup(userId, std::move(kept), platform::Clock::instance().now(), json::isTrue(body, "automatic"));
    return FakeAnswer::json({{"contacts", count}, {"backupId", id}});
}

FakeAnswer FakeBackupEndpoints::list(qint64 userId) const
{
    Json backups = Json::array();
    const QList<Backup> &kept = backupsOf(userId);
    // Reverse storage order, not createdAt order, so a backup added later with an older date still
    // comes first.
    for (auto backup = kept.rbegin(); backup != kept.rend(); ++backup) {
        qint64 numbers = 0;
        for (const Json &contact : backup->contacts)
            numbers += numbersOf(contact).size();
        backups.push_back(Json{{"id", backup->id},
                               {"createdAt", json::toStd(backup->createdAt.toString(Qt::ISODateWithMs))},
                               {"contacts", qint64(backup->contacts.size())},
                               {"numbers", numbers},
                               {"automatic", backup->automatic}});
    }
    return FakeAnswer::json({{"backups", std::move(backups)}});
}

FakeBackupEndpoints::Backup *FakeBackupEndpoints::find(qint64 userId, const QString &idText)
{
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    if (!ok)
        return nullptr;
    // Looking only in this user's list makes another user's backup id answer 404. operator[] adds
    // an empty list for a user who had none.
    QList<Backup> &kept = m_backups[userId];
    const auto found = std::find_if(kept.begin(), kept.end(), [id](const Backup &backup) { return backup.id == id; });
    return found == kept.end() ? nullptr : &*found;
}

FakeService::Handler FakeBackupEndpoints::signedIn(std::function<FakeAnswer(const RecordedRequest &, qint64 userId)> handler)
{
    return [this, handler = std::move(handler)](const RecordedRequest &request, Json &) {
        const QByteArray authorization = request.header("authorization").value_or(QByteArray());
        const FakeAccountEndpoints::Device *device
            = authorization.startsWith("Bearer ") ? m_accounts.deviceWithToken(QString::fromUtf8(authorization.mid(7))) : nullptr;
        // A deleted account gets the same 401 as a missing or unknown token; suspension is checked
        // only after that.
        if (!device || m_accounts.account(device->userId).deleted)
            return error(401, "Sign in first.");
        if (m_accounts.account(device->userId).suspended)
            return FakeAnswer::json({{"suspended", true}, {"suspendedUntil", nullptr}, {"reason", "spam"}}, 403);
        return handler(request, device->userId);
    };
}

} // namespace yorbi::test
