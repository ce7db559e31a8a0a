#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace yorbi {

// The sign-in slot shared with the family's other applications. The desktop has no store for it,
// so nothing is found, published or cleared (its secure-store key "sign_in" is never touched).
class SharedSignIn
{
public:
    struct Found
    {
        qint64 userId = 0;
        QString userKey;
    };

    static QCoro::Task<std::optional<Found>> find() { co_return std::nullopt; }
    static void publish(qint64 userId, const QString &userKey) { Q_UNUSED(userId) Q_UNUSED(userKey) }
    static void clear(std::optional<qint64> userId) { Q_UNUSED(userId) }
};

} // namespace yorbi
