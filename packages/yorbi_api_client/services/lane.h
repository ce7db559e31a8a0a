#pragma once

#include "yorbi_api_client/services/http_message.h"

#include "platform/clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace yorbi {

// One request's life on a lane: waiting, running, then settled with an answer or an error.
class LaneCall : public QObject
{
    Q_OBJECT
public:
    explicit LaneCall(HttpRequest request) : m_request(std::move(request)) {}

    const HttpRequest &request() const { return m_request; }
    bool isSettled() const { return m_answer.has_value() || m_error.has_value(); }
    // The answer, or the error rethrown.
    HttpAnswer outcome() const;

    void settle(HttpAnswer answer);
    void settle(HttpError error);

Q_SIGNALS:
    void settled();

private:
    HttpRequest m_request;
    std::optional<HttpAnswer> m_answer;
    std::optional<HttpError> m_error;
};

// A lane: an HTTP client of its own that carries one request at a time over at most one
// connection; further requests wait inside the lane for their turn.
class Lane
{
public:
    Lane();
    ~Lane();
    Lane(const Lane &) = delete;
    Lane &operator=(const Lane &) = delete;

    // Requests sent on this lane whose answers are not finished, waiting ones included.
    int inFlight() const { return m_inFlight; }
    // Last start or finish of a request; the epoch for a lane that never carried one.
    const QDateTime &lastUsed() const { return m_lastUsed; }

    std::shared_ptr<LaneCall> send(HttpRequest request);
    // Fails every request on the lane with HttpError::closed and drops its connection.
    void close();

    static constexpr std::chrono::seconds idleTimeout{100};

private:
    void startNext();
    void finish(QNetworkReply *reply);
    void release();

    QNetworkAccessManager *m_manager;
    std::deque<std::shared_ptr<LaneCall>> m_waiting;
    std::shared_ptr<LaneCall> m_running;
    QPointer<QNetworkReply> m_reply;
    platform::Timer m_idleTimer;
    int m_inFlight = 0;
    QDateTime m_lastUsed;
    bool m_closed = false;
};

} // namespace yorbi
