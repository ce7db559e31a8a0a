#pragma once

#include "platform/memory_secure_store.h"

#include <functional>
#include <optional>

namespace yorbi::platform {

// The secure store on the desktop's keychain (QtKeychain over the Secret Service). When no
// Secret Service is running, secrets are kept in memory for this run only and
// secretsNotRemembered() tells so once; nothing is ever written to a file in the clear.
class KeychainSecureStore final : public SecureStore
{
    Q_OBJECT
public:
    // `service` names the entries in the keychain; `serviceRunning` is asked once, at the first
    // operation, whether the keychain can be used (by default: is a Secret Service on the bus).
    explicit KeychainSecureStore(QString service, std::function<bool()> serviceRunning = {});

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    bool remembersSecrets() const override;

    // Whether a Secret Service owns its name on the session bus now.
    static bool secretServiceRunning();

private:
    // True when operations go to the keychain; decides once, and switches to memory for good.
    bool useKeychain();
    void keepInMemory(const QString &reason);

    QString m_service;
    std::function<bool()> m_serviceRunning;
    std::optional<bool> m_keychain;
    MemorySecureStore m_thisRun;
};

} // namespace yorbi::platform
