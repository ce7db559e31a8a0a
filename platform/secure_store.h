#pragma once

#include "core/message_error.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi::platform {

// A failure of the secure store, with the store's own wording (never the secret).
class SecureStoreError : public MessageError
{
public:
    using MessageError::MessageError;
};

// The secure key/value store protected by the operating system. Every operation completes
// asynchronously and may take long or never finish (a locked keyring waits for the user), so
// callers put their own limit on it. Failures throw SecureStoreError; values are never logged.
class SecureStore : public QObject
{
    Q_OBJECT
public:
    // The store of this process: the desktop's Secret Service, opened on first use.
    static SecureStore &instance();
    // Installs `store` for the rest of the process (nullptr: the system store again).
    static void setInstanceForTesting(SecureStore *store);

    // The value stored under `key`, or nothing when there is none.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Deleting a key that holds nothing succeeds.
    virtual QCoro::Task<> remove(QString key) = 0;

    // False once secrets are kept in memory for this run only (no Secret Service is running).
    virtual bool remembersSecrets() const { return true; }

Q_SIGNALS:
    // Emitted once, when the store starts keeping secrets for this run only.
    void secretsNotRemembered();
};

} // namespace yorbi::platform
