/*
 * Sends HTTP requests one at a time through a QNetworkAccessManager that the lane owns. send
 * queues a LaneCall and starts it when nothing is running. finish settles the running call with an
 * answer or a transport error and then starts the next waiting one. m_inFlight counts waiting and
 * running calls; when it drops to zero, the idle timer starts and clears cached connections after
 * idleTimeout. close settles every pending call with HttpError::closed and aborts the live reply.
 */
#include "yorbi_api_client/services/lane.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace yorbi {

namespace {

// Errors below the content range are failures of the connection or of a proxy; content and
// server errors above it only describe an HTTP status, which is an answer like any other.
bool isTransportFailure(QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    // A reply with no status attribute never got an HTTP answer, so it counts as a failure
    // whatever its error code.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    // A 404, for example, reports ContentNotFoundError together with a status, so it becomes an
    // answer; connection, proxy and protocol errors do not.
    return error != QNetworkReply::NoError
        && (error < QNetworkReply::ContentAccessDenied
            || (error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure));
}

QNetworkRequest networkRequest(const HttpRequest &request)
{
    QNetworkRequest built(request.url);
    for (const auto &[name, value] : request.headers)
        built.setRawHeader(name, value);
    // Cookies and the cache are turned off, so each request goes to the network exactly as built
    // and nothing is stored from its answer.
    built.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    built.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    built.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    built.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return built;
}

} // namespace

HttpAnswer LaneCall::outcome() const
{
    if (m_error)
        throw *m_error;
    // Called before settling, neither optional is set.
    return *m_answer;
}

void LaneCall::settle(HttpAnswer answer)
{
    m_answer = std::move(answer);
    Q_EMIT settled();
}

void LaneCall::settle(HttpError error)
{
    m_error = std::move(error);
    Q_EMIT settled();
}

Lane::Lane()
    : m_manager(new QNetworkAccessManager)
    , m_lastUsed(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{
    // Single-shot, so each idle period clears connections once; send stops the timer again.
    m_idleTimer.setSingleShot(true);
    QObject::connect(&m_idleTimer, &platform::Timer::timeout, m_manager,
                     [manager = m_manager] { manager->clearConnectionCache(); });
}

Lane::~Lane()
{
    close();
    m_manager->deleteLater();
}

std::shared_ptr<LaneCall> Lane::send(HttpRequest request)
{
    // The queue and the caller share the call, so it stays alive for whichever side lets go last.
    auto call = std::make_shared<LaneCall>(std::move(request));
    ++m_inFlight;
    m_lastUsed = platform::Clock::instance().now();
    m_idleTimer.stop();
    m_waiting.push_back(call);
    // A running request holds the connection, so new ones wait in m_waiting until finish starts
    // them.
    if (!m_running)
        startNext();
    return call;
}

void Lane::startNext()
{
    if (m_waiting.empty())
        return;
    m_running = m_waiting.front();
    m_waiting.pop_front();
    const HttpRequest &request = m_running->request();
    const QNetworkRequest built = networkRequest(request);
    // HEAD goes through head(); every other method, GET included, goes through sendCustomRequest
    // with the body.
    QNetworkReply *reply = request.method == "HEAD"
        ? m_manager->head(built)
        : m_manager->sendCustomRequest(built, request.method, request.body);
    m_reply = reply;
    // The connection uses m_manager as its context, which lets close cut it off before aborting,
    // so an aborted reply never reaches finish.
    QObject::connect(reply, &QNetworkReply::finished, m_manager, [this, reply] { finish(reply); });
}

void Lane::finish(QNetworkReply *reply)
{
    // deleteLater comes before the check, so replies that are no longer current are freed as well.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    const std::shared_ptr<LaneCall> call = std::move(m_running);
    // Releasing before settling means handlers of settled already see the lower inFlight count.
    release();
    if (isTransportFailure(reply)) {
        call->settle(HttpError(reply->error(), reply->errorString()));
    } else {
        call->settle(HttpAnswer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                reply->rawHeaderPairs(), reply->readAll(),
                                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()});
    }
    // The next request starts only after the previous call has settled.
    startNext();
}

void Lane::release()
{
    --m_inFlight;
    m_lastUsed = platform::Clock::instance().now();
    if (m_inFlight == 0)
        m_idleTimer.start(idleTimeout);
}

void Lane::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_idleTimer.stop();
    std::deque<std::shared_ptr<LaneCall>> calls = std::move(m_waiting);
    // After the move, the deque's state is unspecified, so it is cleared explicitly.
    m_waiting.clear();
    // The running call goes first, so calls are settled in the order they were sent.
    if (m_running)
        calls.push_front(std::move(m_running));
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        QObject::disconnect(reply, nullptr, m_manager, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    // The count is reset without starting the idle timer, since the lane is closed.
    m_inFlight = 0;
    for (const auto &call : calls)
        call->settle(HttpError::closed());
}

} // namespace yorbi
