#pragma once

#include "tests/support/fake_account_endpoints.h"
#include "tests/support/fake_service.h"

#include <QDateTime>
#include <QList>
#include <QMap>

namespace yorbi::test {

// The contact backup endpoints of the Yorbi service on a FakeService: uploads become backups of
// the account of the bearer token, listed newest first, read back and deleted as the service does.
// Tokens are checked against the account endpoints. Must outlive the requests sent to the service.
class FakeBackupEndpoints
{
public:
    struct Backup
    {
        qint64 id = 0;
        QDateTime createdAt; // UTC
        bool automatic = false;
        // The contacts as they arrived, each kept once.
        Json contacts = Json::array();
    };

    FakeBackupEndpoints(FakeService &service, FakeAccountEndpoints &accounts);

    // Stores a backup for the account as if it had been uploaded at `createdAt`; gives its id.
    qint64 addBackup(qint64 userId, Json contacts, QDateTime createdAt, bool automatic = false);
    // The account's backups, oldest first.
    const QList<Backup> &backupsOf(qint64 userId) const;
    // Every upload body as the service received it, oldest first, refused ones included.
    const QList<Json> &uploads() const { return m_uploads; }

    // The key under which the service keeps a contact only once within a backup.
    static QString sameContactKey(const Json &contact);

private:
    FakeAnswer upload(const RecordedRequest &request, qint64 userId);
    FakeAnswer list(qint64 userId) const;
    Backup *find(qint64 userId, const QString &idText);
    // Runs `handler` for the user of the request's bearer token, or answers as the service does.
    FakeService::Handler signedIn(std::function<FakeAnswer(const RecordedRequest &, qint64 userId)> handler);

    FakeAccountEndpoints &m_accounts;
    QMap<qint64, QList<Backup>> m_backups;
    QList<Json> m_uploads;
    qint64 m_nextId = 1;
};

} // namespace yorbi::test
