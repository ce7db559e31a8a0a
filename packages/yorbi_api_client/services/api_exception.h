#pragma once

#include "core/json.h"
#include "core/message_error.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <optional>

namespace yorbi {

enum class ApiError { server, refused, tooManyOnline, replaced, stale, invalid, rateLimited, missing, unreachable };

// "ApiError." followed by the kind's name.
QString toString(ApiError kind);

// Per-field messages of an answer, in the answer's order.
using FieldErrors = QList<QPair<QString, QString>>;

// The one error of server calls; its text (detail()) is a finished sentence for the user.
class ApiException : public MessageError
{
public:
    ApiException(ApiError kind, QString detail, int status);

    // The shared constant errors.
    static ApiException unexpectedAnswerError();
    static ApiException ownerLoggedOutError();
    static ApiException replacedError();
    static ApiException unreachableError();

    static QString blockedText(const QString &name, const std::optional<QDateTime> &end);
    static QString youBlockedText(const QString &name);
    static QString suspendedText(const std::optional<QDateTime> &end, const QString &reason);

    const QString &detail() const { return message(); }
    const QString &toString() const { return message(); }
    // The message of `name` in fieldErrors, or nothing.
    std::optional<QString> fieldError(const QString &name) const;

    bool suspended = false;
    std::optional<QDateTime> suspendedUntil; // UTC
    bool youBlocked = false;
    Json body = Json::object();
    bool blocked = false;
    std::optional<QDateTime> blockedUntil; // UTC
    QString blockedName;
    QString serverMessage;
    std::optional<int> limit;
    bool ownerLoggedOut = false;
    ApiError kind;
    int status;
    FieldErrors fieldErrors;
    std::optional<std::chrono::seconds> retryAfter;
};

} // namespace yorbi
