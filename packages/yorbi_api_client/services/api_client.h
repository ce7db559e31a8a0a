#pragma once

#include "yorbi_api_client/services/api_exception.h"
#include "yorbi_api_client/services/http_message.h"

#include "core/json.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

namespace yorbi {

class LaneClient;

// The JSON-over-HTTPS client of the service: bearer device token, identity headers, a time limit
// per attempt, and one retry loop that rides out short network trouble. Every failure reaches the
// caller as an ApiException.
class ApiClient
{
public:
    using Query = QList<QPair<QString, QString>>;
    // Builds the request of one attempt; called afresh for every attempt.
    using Attempt = std::function<HttpRequest()>;

    // Throws a MessageError when `baseUrl` is not a usable service origin (plain http off loopback).
    ApiClient(LaneClient &client, QString baseUrl, std::chrono::milliseconds timeout);

    // The signed-in member's user id, 0 when none; kept by the account.
    static qint64 userId;
    // Every decoded answer passes through it before the caller gets it; it may change the object
    // in place, and its error fails the call.
    static std::function<QCoro::Task<>(Json &answer)> answerHook;
    // Told of every 401 with the token the request was sent with.
    static std::function<void(const ApiException &error, const QString &token)> unauthorizedHook;
    // Told of every suspension answer.
    static std::function<void(const ApiException &error)> suspendedHook;

    static constexpr std::chrono::seconds recoverWithin{20};
    static constexpr std::array<std::chrono::seconds, 2> recoveryWaits{std::chrono::seconds(5), std::chrono::seconds(10)};

    QCoro::Task<Json> get(QString path, QString token = {}, Query query = {});
    QCoro::Task<Json> post(QString path, Json body, QString token = {});
    // As post, with the body already written as compact JSON text.
    QCoro::Task<Json> postEncoded(QString path, QByteArray body, QString token = {});
    QCoro::Task<Json> send(QByteArray method, QString path, Json body, QString token = {}, bool allowEmpty = false);
    // As send with allowEmpty; the body is {} when none is given.
    QCoro::Task<> sendEmpty(QByteArray method, QString path, QString token = {}, std::optional<Json> body = std::nullopt);
    // The answer as it came, for a status of 200 to 299; the answer hook is not run.
    QCoro::Task<HttpAnswer> getRaw(QString path, QString token = {});

    // The retry loop, the status mapping and the answer hook around one kind of attempt.
    QCoro::Task<Json> read(Attempt attempt, QString token, bool retry = false, bool afterTimeout = true, bool allowEmpty = false);

    QUrl uri(const QString &path, const Query &query = {}) const;
    static HttpHeaders headers(const QString &token, bool json = true);
    static HttpHeaders identityHeaders();
    // A time-out may be repeated for every method but POST and PATCH.
    static bool safeToRepeat(const QByteArray &method);

    // Maps an answer by its status to its JSON object, or fails with the ApiException it stands for.
    Json body(const HttpAnswer &answer, const QString &token, bool allowEmpty = false) const;

    // The small readers the services share.
    static std::optional<Json> decode(QByteArrayView text);
    static std::optional<QString> message(const Json &object);
    static FieldErrors fieldErrors(const Json &object);
    static std::optional<std::chrono::seconds> retryAfter(const HttpAnswer &answer);
    static std::optional<qint64> asInt(const Json &value);
    static bool filled(const std::optional<QString> &text);

    std::chrono::milliseconds timeout() const { return m_timeout; }
    const QString &baseUrl() const { return m_baseUrl; }

private:
    QCoro::Task<HttpAnswer> recovering(Attempt attempt, bool retry, bool afterTimeout);
    Attempt jsonAttempt(QByteArray method, QUrl url, Json body, QString token) const;
    static void tellUnauthorized(const ApiException &error, const QString &token);
    static void tellSuspended(const ApiException &error);

    LaneClient *m_client;
    QString m_baseUrl;
    std::chrono::milliseconds m_timeout;
};

} // namespace yorbi
