/*
 * Implements the service client. Each public call packs its request into an Attempt lambda that
 * rebuilds the HTTP request whenever asked. read runs the attempt through recovering, which sends
 * it and reports whether the server answered. recovering retries failures inside a 20-second
 * window, waiting 5 and then 10 seconds. body then maps the answer to JSON, and the static
 * answerHook may rewrite the result. The headers carry the JSON type, the bearer token when there
 * is one, and identity headers from the device key, the static userId and the app-in-front flag.
 */
#include "yorbi_api_client/services/api_client.h"

#include "yorbi_api_client/services/app_in_front.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_api_client/services/server_reachability.h"
#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"
#include "yorbi_api_client/services/shared_http_io.h"

#include "core/debug_log.h"
#include "platform/clock.h"

namespace yorbi {

// This state is process-wide and shared by every ApiClient; userId starts at 0, which leaves out
// the id header.
qint64 ApiClient::userId = 0;
std::function<QCoro::Task<>(Json &answer)> ApiClient::answerHook;
std::function<void(const ApiException &error, const QString &token)> ApiClient::unauthorizedHook;
std::function<void(const ApiException &error)> ApiClient::suspendedHook;

ApiClient::ApiClient(LaneClient &client, QString baseUrl, std::chrono::milliseconds timeout)
    : m_client(&client), m_baseUrl(std::move(baseUrl)), m_timeout(timeout)
{
    // Checked in the constructor, so a bad origin fails when the client is made rather than on its
    // first request.
    ServiceOrigin::check(m_baseUrl);
}

QCoro::Task<Json> ApiClient::get(QString path, QString token, Query query)
{
    // A named attempt: GCC 12 destroys a temporary std::function argument of a co_await twice.
    Attempt attempt = [url = uri(path, query), token] { return HttpRequest{"GET", url, headers(token), {}}; };
    // GET is retried even after a time-out.
    co_return co_await read(std::move(attempt), token, /*retry=*/true, /*afterTimeout=*/true);
}

QCoro::Task<Json> ApiClient::post(QString path, Json body, QString token)
{
    co_return co_await send("POST", std::move(path), std::move(body), std::move(token));
}

QCoro::Task<Json> ApiClient::postEncoded(QString path, QByteArray body, QString token)
{
    Attempt attempt = [url = uri(path), encoded = std::move(body), token] {
        return HttpRequest{"POST", url, headers(token), encoded};
    };
    // safeToRepeat("POST") is false, so a timed-out encoded post is not sent again, but other
    // network failures are still retried.
    co_return co_await read(std::move(attempt), token, /*retry=*/true, safeToRepeat("POST"));
}

QCoro::Task<Json> ApiClient::send(QByteArray method, QString path, Json body, QString token, bool allowEmpty)
{
    // Computed before method is moved into the attempt.
    const bool repeatable = safeToRepeat(method);
    Attempt attempt = jsonAttempt(std::move(method), uri(path), std::move(body), token);
    co_return co_await read(std::move(attempt), token, /*retry=*/true, repeatable, allowEmpty);
}

QCoro::Task<> ApiClient::sendEmpty(QByteArray method, QString path, QString token, std::optional<Json> body)
{
    const bool repeatable = safeToRepeat(method);
    // With no body given, an empty JSON object is sent.
    Attempt attempt = jsonAttempt(std::move(method), uri(path), body.value_or(Json::object()), token);
    co_await read(std::move(attempt), token, /*retry=*/true, repeatable, /*allowEmpty=*/true);
}

QCoro::Task<HttpAnswer> ApiClient::getRaw(QString path, QString token)
{
    Attempt attempt = [url = uri(path), token] { return HttpRequest{"GET", url, headers(token, false), {}}; };
    HttpAnswer answer = co_await recovering(std::move(attempt), /*retry=*/true, /*afterTimeout=*/true);
    if (answer.status >= 200 && answer.status <= 299)
        co_return answer;
    // For a status outside 200 to 299, body gets the chance to throw the ApiException that status
    // stands for; if it returns instead, the answer is reported as unexpected.
    body(answer, token);
    throw ApiException::unexpectedAnswerError();
}

QCoro::Task<Json> ApiClient::read(Attempt attempt, QString token, bool retry, bool afterTimeout, bool allowEmpty)
{
    const HttpAnswer answer = co_await recovering(std::move(attempt), retry, afterTimeout);
    Json object = body(answer, token, allowEmpty);
    if (answerHook) {
        // The hook is copied first, so reassigning answerHook while the hook runs cannot destroy
        // the function being awaited.
        const auto hook = answerHook;
        co_await hook(object);
    }
    co_return object;
}

QCoro::Task<HttpAnswer> ApiClient::recovering(Attempt attempt, bool retry, bool afterTimeout)
{
    // The window is counted from the first send, so the waits count against it too.
    const QDateTime started = platform::Clock::instance().now();
    size_t attempts = 0;
    for (;;) {
        std::optional<HttpError> failure;
        try {
            // attempt() is called each round, so every retry sends a freshly built request.
            HttpAnswer answer = co_await m_client->send(attempt(), m_timeout);
            ServerReachability::instance().answered();
            co_return answer;
        } catch (const HttpError &error) {
            failure = error;
        }
        logFailure(QStringLiteral("api"), *failure);
        const qint64 elapsedMs = started.msecsTo(platform::Clock::instance().now());
        // For example, a failure 12 s in is under the 20 s limit and waits for another try, while
        // one 21 s in gives up.
        const bool underLimit = elapsedMs < std::chrono::milliseconds(recoverWithin).count();
        // A time-out is retried only when afterTimeout allows it; any other failure is retried
        // whenever retry is on and time remains.
        if (retry && underLimit && (!failure->isTimeout() || afterTimeout)) {
            m_client->reset();
            // Waits 5 s after the first failure and 10 s after each one after that, since the
            // index is clamped to the last wait.
            co_await platform::Clock::wait(recoveryWaits[std::min(attempts, recoveryWaits.size() - 1)]);
            ++attempts;
            continue;
        }
        // The shared HTTP state is reset only for calls that were retrying.
        if (retry)
            SharedHttp::reset();
        ServerReachability::instance().unanswered();
        // A network failure that is not retried always leaves as an unreachable ApiException,
        // never as an HttpError.
        throw ApiException::unreachableError();
    }
}

ApiClient::Attempt ApiClient::jsonAttempt(QByteArray method, QUrl url, Json body, QString token) const
{
    // The body is encoded to text once here, not on every attempt.
    return [method = std::move(method), url = std::move(url), encoded = json::dump(body), token = std::move(token)] {
        return HttpRequest{method, url, headers(token), encoded};
    };
}

QUrl ApiClient::uri(const QString &path, const Query &query) const
{
    QUrl url(m_baseUrl + path);
    if (!query.isEmpty()) {
        // Every reserved character is escaped, so a "+" in a value is not read as a blank.
        QByteArray encoded;
        for (const auto &[key, value] : query) {
            // Pairs are joined with "&" in the order given, and duplicate keys are kept.
            if (!encoded.isEmpty())
                encoded += '&';
            encoded += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return url;
}

HttpHeaders ApiClient::headers(const QString &token, bool json)
{
    HttpHeaders built;
    if (json)
        built.emplaceBack("Content-Type", "application/json");
    built.emplaceBack("Accept", "application/json");
    // An empty token sends no Authorization header at all.
    if (!token.isEmpty())
        built.emplaceBack("Authorization", "Bearer " + token.toUtf8());
    built.append(identityHeaders());
    return built;
}

HttpHeaders ApiClient::identityHeaders()
{
    HttpHeaders built;
    // Each identity header is sent only when it has a value: a non-empty device key, a positive
    // userId, or a set app-in-front flag.
    if (const QString key = DeviceId::serverKey(); !key.isEmpty())
        built.emplaceBack("X-Device-Key", key.toUtf8());
    if (userId > 0)
        built.emplaceBack("X-Brackenfold-Id", QByteArray::number(userId));
    if (const auto flag = AppInFront::flag())
        built.emplaceBack("X-App-In-Front", flag->toUtf8());
    return built;
}

bool ApiClient::safeToRepeat(const QByteArray &method)
{
    // Every method except POST and PATCH counts as repeatable, DELETE and PUT included.
    return method != "POST" && method != "PATCH";
}

} // namespace yorbi
