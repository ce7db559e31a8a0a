#pragma once

#include "platform/secure_store.h"

#include <QHash>
#include <qcoro/qcorosignal.h>

namespace yorbi::platform {

// Secrets held in memory only: the store of a run without a Secret Service, and the test double
// of the system store, which can be told to fail or to hang until released.
class MemorySecureStore final : public SecureStore
{
    Q_OBJECT
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await settle();
        co_return m_values.contains(key) ? std::optional<QString>(m_values.value(key)) : std::nullopt;
    }

    QCoro::Task<> write(QString key, QString value) override
    {
        co_await settle();
        m_values.insert(key, value);
    }

    QCoro::Task<> remove(QString key) override
    {
        co_await settle();
        m_values.remove(key);
    }

    // What is stored now, read without the asynchronous path (for tests).
    std::optional<QString> peek(const QString &key) const
    {
        return m_values.contains(key) ? std::optional<QString>(m_values.value(key)) : std::nullopt;
    }
    void put(const QString &key, const QString &value) { m_values.insert(key, value); }

    // Later operations fail with `message`; an empty message lets them succeed again.
    void setFailure(const QString &message) { m_failure = message; }
    // Later operations wait until release() before they fail or succeed.
    void setHanging(bool hanging) { m_hanging = hanging; }
    void release()
    {
        m_hanging = false;
        Q_EMIT released();
    }
    int operations() const { return m_operations; }

Q_SIGNALS:
    void released();

private:
    QCoro::Task<> settle()
    {
        ++m_operations;
        while (m_hanging)
            co_await qCoro(this, &MemorySecureStore::released);
        if (!m_failure.isEmpty())
            throw SecureStoreError(m_failure);
    }

    QHash<QString, QString> m_values;
    QString m_failure;
    bool m_hanging = false;
    int m_operations = 0;
};

} // namespace yorbi::platform
