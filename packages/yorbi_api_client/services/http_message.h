#pragma once

#include "core/message_error.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QUrl>

#include <optional>

namespace yorbi {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request as the lanes send it.
struct HttpRequest
{
    QByteArray method;
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
};

// An answer read to its end: any status counts as an answer.
struct HttpAnswer
{
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    QByteArray reasonPhrase;

    // The header's value, matching the name in any case; nothing when absent.
    std::optional<QByteArray> header(QByteArrayView name) const;
};

// A request that got no answer: the connection, TLS or transfer failed, the lane was closed,
// or the caller's time limit ran out first.
class HttpError : public MessageError
{
public:
    HttpError(QNetworkReply::NetworkError code, const QString &message)
        : MessageError(message), m_code(code) {}

    static HttpError timedOut(std::chrono::milliseconds limit);
    // What every request on a lane gets when the lane is closed with force.
    static HttpError closed();

    QNetworkReply::NetworkError code() const { return m_code; }
    bool isTimeout() const { return m_timedOut; }

private:
    QNetworkReply::NetworkError m_code;
    bool m_timedOut = false;
};

} // namespace yorbi
