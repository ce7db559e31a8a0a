// How an HTTP answer becomes a result or an ApiException, and the small JSON readers behind it.
#include "yorbi_api_client/services/api_client.h"

#include "yorbi_api_client/services/service_origin.h"

#include "core/debug_log.h"

namespace yorbi {

namespace {

// A JSON text read as an ISO 8601 time, in UTC; nothing when it is no text or does not read.
std::optional<QDateTime> isoTime(const Json &object, std::string_view key)
{
    // A missing key or a non-text value gives nothing.
    const std::optional<QString> text = json::optString(object, key);
    if (!text)
        return std::nullopt;
    QDateTime time = QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text->trimmed().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // Qt reads a text with no offset as local time, so toUTC shifts it by the local offset.
    return time.toUTC();
}

std::optional<qint64> decimal(const QString &text)
{
    bool ok = false;
    // Only whole base-10 numbers pass: " 42 " gives 42, while "4.5", "0x10" or a value too large
    // for qint64 make ok false.
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

// Returns the decoded object for a 2xx status. Every other status ends in a throw, chosen first by
// status and then by fields of the body.
Json ApiClient::body(const HttpAnswer &answer, const QString &token, bool allowEmpty) const
{
    // decode gives nothing for invalid JSON and for JSON that is not an object, so a 2xx answer
    // with an array body is treated like an empty one.
    std::optional<Json> decoded = decode(answer.body);
    const int status = answer.status;
    // A success hands on the decoded tree itself, uncopied: a backup's answer runs to megabytes.
    if (status >= 200 && status <= 299) {
        if (decoded)
            return std::move(*decoded);
        // allowEmpty accepts any undecodable body, not only an empty one, and turns it into an
        // empty object.
        if (allowEmpty)
            return Json::object();
        throw ApiException::unexpectedAnswerError();
    }

    // object is a JSON null when the body did not decode, while kept is an empty object, so the
    // body stored on an error is always an object.
    const Json object = decoded.value_or(Json());
    const std::optional<QString> said = message(object);
    const QString serverMessage = said.value_or(QString());
    const Json kept = decoded.value_or(Json::object());

    // Every error built through failure carries the answer's status and the server's own message;
    // the named constructors and the too-many-online error skip it and have no serverMessage.
    auto failure = [&](ApiError kind, const QString &detail) {
        ApiException error(kind, detail, status);
        error.serverMessage = serverMessage;
        return error;
    };

    if (status == 401) {
        ApiException error = failure(ApiError::refused, said.value_or(QStringLiteral("Log in again to carry on.")));
        error.body = kept;
        // The hook runs before the throw. tellUnauthorized swallows any std::exception from it, so
        // the caller still receives this error.
        tellUnauthorized(error, token);
        throw error;
    }
    // A 403 is checked in a fixed order: owner logout, suspension, a block by someone else, then a
    // block by the user. The first match wins. A 403 that matches none, or has no object body,
    // falls through to the generic server error at the end.
    if (status == 403 && decoded) {
        if (json::isTrue(object, "loggedOutByOwner"))
            throw ApiException::ownerLoggedOutError();
        if (json::isTrue(object, "suspended")) {
            const auto end = isoTime(object, "suspendedUntil");
            ApiException error = failure(ApiError::refused, ApiException::suspendedText(end, json::stringOr(object, "reason")));
            error.body = object;
            error.suspended = true;
            error.suspendedUntil = end;
            tellSuspended(error);
            throw error;
        }
        // The presence of the key is what marks a block; a null or unreadable time leaves end
        // empty, which makes the block open-ended.
        if (object.contains("blockedUntil")) {
            const auto end = isoTime(object, "blockedUntil");
            const QString name = json::stringOr(object, "blockedBy");
            ApiException error = failure(ApiError::refused, ApiException::blockedText(name, end));
            error.blocked = true;
            error.blockedUntil = end;
            error.blockedName = name;
            throw error;
        }
        if (json::isTrue(object, "youBlocked")) {
            const QString name = json::stringOr(object, "blockedName");
            ApiException error = failure(ApiError::refused, ApiException::youBlockedText(name));
            error.blocked = true;
            error.youBlocked = true;
            error.blockedName = name;
            throw error;
        }
    }
    // Unlike 403 and the first 409 check, this branch does not need a decoded body.
    if (status == 404) {
        ApiException error = failure(ApiError::missing, said.value_or(QStringLiteral("That is not there any more.")));
        error.body = kept;
        throw error;
    }
    if (status == 409 && decoded) {
        const QString reason = json::stringOr(object, "reason");
        // The marker may come either as "reason" or as the "error" text.
        if (reason == QLatin1String("too many online") || said == QLatin1String("too many online")) {
            // A missing or non-integer value falls back: with a body of only an error of "too many
            // online" and "limit":"2", the limit is 2 and retryAfter is 30 seconds.
            const qint64 limit = asInt(object.value("limit", Json())).value_or(3);
            const qint64 waitSeconds = asInt(object.value("retryAfterSeconds", Json())).value_or(30);
            ApiException error(ApiError::tooManyOnline,
                               QStringLiteral("Only %1 of your computer and browser apps get messages at once.").arg(limit), 409);
            error.limit = int(limit);
            error.retryAfter = std::chrono::seconds(waitSeconds);
            throw error;
        }
        if (reason == QLatin1String("replaced"))
            throw ApiException::replacedError();
    }
    if (status == 409) {
        const auto detail = json::optString(object, "detail");
        // Only a "queued" message uses the body's "detail" text; every other 409 uses the server's
        // message or the default.
        const QString text = said == QLatin1String("queued") && detail
            ? *detail
            : said.value_or(QStringLiteral("That has already happened."));
        // "not connected" is the one 409 message that maps to stale; all others are refused.
        ApiException error = failure(said == QLatin1String("not connected") ? ApiError::stale : ApiError::refused, text);
        error.fieldErrors = fieldErrors(object);
        error.body = kept;
        throw error;
    }
    if (status == 422) {
        const FieldErrors fields = fieldErrors(object);
        // The first field's message becomes the sentence: with errors {"email":["taken"]}, the
        // detail is "taken".
        const QString detail = !fields.isEmpty() ? fields.first().second
                                                 : said.value_or(QStringLiteral("Some of that could not be used."));
        ApiException error = failure(ApiError::invalid, detail);
        error.fieldErrors = fields;
        // Kept so that callers can show what else the answer explains.
        error.body = kept;
        throw error;
    }
    if (status == 429) {
        const auto wait = retryAfter(answer);
        QString detail;
        // A detail in the body wins over the header. A Retry-After of "12" without a body detail
        // gives "Try again in 12 seconds."
        if (const auto given = json::optString(object, "detail"))
            detail = *given;
        else if (!wait)
            detail = QStringLiteral("Too many requests just now. Try again in a moment.");
        else
            detail = QStringLiteral("Too many requests just now. Try again in %1 seconds.").arg(wait->count());
        ApiException error = failure(ApiError::rateLimited, detail);
        error.retryAfter = wait;
        error.body = kept;
        throw error;
    }
    // Every other status lands here, including 5xx answers and 403 or 409 answers no earlier
    // branch took; the Retry-After header is still read, for example on a 503.
    ApiException error = failure(ApiError::server, said.value_or(ServiceOrigin::host() + QStringLiteral(" could not do that (%1).").arg(status)));
    error.retryAfter = retryAfter(answer);
    throw error;
}

void ApiClient::tellUnauthorized(const ApiException &error, const QString &token)
{
    // With no hook set, the error is only thrown.
    if (!unauthorizedHook)
        return;
    try {
        unauthorizedHook(error, token);
    } catch (const std::exception &hookError) {
        logFailure(QStringLiteral("api"), QStringLiteral("unauthorized hook: ") + errorText(hookError));
    }
}

void ApiClient::tellSuspended(const ApiException &error)
{
    if (!suspendedHook)
        return;
    try {
        suspendedHook(error);
    } catch (const std::exception &hookError) {
        logFailure(QStringLiteral("api"), QStringLiteral("suspended hook: ") + errorText(hookError));
    }
}

// Only a JSON object counts; arrays, strings, numbers and invalid text all give nothing.
std::optional<Json> ApiClient::decode(QByteArrayView text)
{
    std::optional<Json> value = json::parse(text);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

std::optional<QString> ApiClient::message(const Json &object)
{
    const std::optional<QString> error = json::optString(object, "error");
    // An empty "error" text counts as absent, so each branch's default sentence is used.
    if (!error || error->isEmpty())
        return std::nullopt;
    return error;
}

FieldErrors ApiClient::fieldErrors(const Json &object)
{
    FieldErrors found;
    const Json *errors = json::member(object, "errors");
    // A missing "errors" member, or one that is not an object, gives an empty list.
    if (!errors || !errors->is_object())
        return found;
    for (const auto &[field, value] : errors->items()) {
        const Json *text = &value;
        // For an array only the first element is used; an empty array stays an array, fails the
        // string test and is skipped.
        if (value.is_array() && !value.empty())
            text = &value.front();
        // Values that are neither a string nor an array starting with a string are dropped.
        if (text->is_string())
            found.append({json::toQString(field), json::toQString(text->get<std::string>())});
    }
    return found;
}

std::optional<std::chrono::seconds> ApiClient::retryAfter(const HttpAnswer &answer)
{
    const auto header = answer.header("retry-after");
    if (!header)
        return std::nullopt;
    const QByteArray text = header->trimmed();
    // Only the delta-seconds form is read; an HTTP date, "-5" or "1.5" fails the digit check and
    // gives nothing.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    // ok is false when the digits overflow qint64.
    if (!ok)
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

std::optional<qint64> ApiClient::asInt(const Json &value)
{
    // Exact JSON integers are taken first; a numeric text such as " 7 " is then read by decimal.
    if (const auto exact = json::exactInt(value))
        return exact;
    if (!value.is_string())
        return std::nullopt; // none reads as the empty text; other values' text forms are no integers
    return decimal(json::toQString(value.get<std::string>()));
}

bool ApiClient::filled(const std::optional<QString> &text)
{
    // A text of only spaces counts as not filled.
    return text && !text->trimmed().isEmpty();
}

} // namespace yorbi
