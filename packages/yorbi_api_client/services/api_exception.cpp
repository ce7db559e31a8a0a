/*
 * Builds the errors that service calls throw, each carrying a finished sentence for the user.
 * toString names an ApiError kind, and the named constructors give fixed kinds, statuses and
 * sentences for common failures. The text helpers compose the block and suspension sentences that
 * the status mapping puts into new exceptions, turning UTC end times into local time before
 * formatting. fieldError looks up one field's message among those stored in fieldErrors.
 */
#include "yorbi_api_client/services/api_exception.h"

#include "yorbi_api_client/services/clock_format.h"
#include "yorbi_api_client/services/service_origin.h"

namespace yorbi {

QString toString(ApiError kind)
{
    // The names follow the enumerator order of ApiError, so int(kind) indexes them directly:
    // ApiError::replaced is 3, which gives "ApiError.replaced". A new enumerator needs its name at
    // the same place here.
    static const char *const names[] = {"server", "refused", "tooManyOnline", "replaced", "stale",
                                        "invalid", "rateLimited", "missing", "unreachable"};
    return QStringLiteral("ApiError.") + QLatin1String(names[int(kind)]);
}

ApiException::ApiException(ApiError kind_, QString detail, int status_)
    : MessageError(std::move(detail)), kind(kind_), status(status_)
{
}

ApiException ApiException::unexpectedAnswerError()
{
    // Status 0 is used here, not the status of the 2xx answer whose body could not be read.
    return ApiException(ApiError::server, ServiceOrigin::host() + QStringLiteral(" sent back something unexpected."), 0);
}

ApiException ApiException::ownerLoggedOutError()
{
    ApiException error(ApiError::refused, QStringLiteral("This phone was logged out by the account's owner."), 403);
    // The constructor takes only kind, detail and status, so the flag is set afterwards; it tells
    // this 403 refusal apart from other refusals of kind refused.
    error.ownerLoggedOut = true;
    return error;
}

ApiException ApiException::replacedError()
{
    return ApiException(ApiError::replaced, QStringLiteral("This app is open in another tab or window."), 409);
}

ApiException ApiException::unreachableError()
{
    return ApiException(ApiError::unreachable,
                        ServiceOrigin::host() + QStringLiteral(" isn\u2019t answering right now. We\u2019ll keep trying."), 0);
}

QString ApiException::blockedText(const QString &name, const std::optional<QDateTime> &end)
{
    // An empty name falls back to a sentence without one, beginning "They have blocked you".
    const QString subject = name.isEmpty() ? QStringLiteral("They have") : name + QStringLiteral(" has");
    // No end time means a block that lasts until the other side lifts it.
    if (!end)
        return subject + QStringLiteral(" blocked you until they unblock you.");
    return subject + QStringLiteral(" blocked you until ") + dayAndClock12(end->toLocalTime()) + QLatin1Char('.');
}

QString ApiException::youBlockedText(const QString &name)
{
    return QStringLiteral("You blocked ") + (name.isEmpty() ? QStringLiteral("them") : name)
        + QStringLiteral(". Unblock them to message them.");
}

QString ApiException::suspendedText(const std::optional<QDateTime> &end, const QString &reason)
{
    const QString until = end ? QStringLiteral("until ") + dayAndClock12(end->toLocalTime())
                              : QStringLiteral("until Yorbi's moderators lift it");
    // Trimming makes a reason made only of spaces end the sentence with a period instead of ": ".
    const QString trimmed = reason.trimmed();
    return QStringLiteral("Your account is suspended ") + until + QStringLiteral(" for breaking Yorbi's rules")
        + (trimmed.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + trimmed);
}

std::optional<QString> ApiException::fieldError(const QString &name) const
{
    // The first match wins when a field appears more than once.
    for (const auto &[field, text] : fieldErrors) {
        if (field == name)
            return text;
    }
    return std::nullopt;
}

} // namespace yorbi
