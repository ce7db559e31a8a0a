/*
 * Looks up answer headers by name in any case, and builds the two HttpError kinds a lane creates
 * itself instead of taking them from a network reply.
 */
#include "yorbi_api_client/services/http_message.h"

namespace yorbi {

std::optional<QByteArray> HttpAnswer::header(QByteArrayView name) const
{
    // When a header repeats, the first one wins.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

HttpError HttpError::timedOut(std::chrono::milliseconds limit)
{
    HttpError error(QNetworkReply::TimeoutError,
                    QStringLiteral("no answer within %1 ms").arg(limit.count()));
    // Only timedOut sets this flag, so isTimeout separates a caller's time limit from a
    // TimeoutError reported by the network layer.
    error.m_timedOut = true;
    return error;
}

HttpError HttpError::closed()
{
    return HttpError(QNetworkReply::OperationCanceledError, QStringLiteral("Connection closed by the client"));
}

} // namespace yorbi
