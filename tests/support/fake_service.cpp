/*
 * Serves tests over a QHttpServer on localhost whose missing handler sends every request through
 * handle(), which records it and checks it against the fault rules before answering. Without a
 * matching fault, the newest route whose method and path pattern match answers; otherwise a JSON
 * 404 goes out. Delayed answers wait on a platform::Timer, so under a FakeClock they come only
 * when the test advances time; hung ones stay in m_held until releaseHeld(). Every answer passes
 * through write(), which drops it once the client's socket is gone. Handlers share the m_state
 * object.
 */
#include "tests/support/fake_service.h"

#include "platform/clock.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

namespace yorbi::test {

namespace {

QByteArray methodText(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// Empty segments are skipped, so "/backups/42", "backups/42" and "/backups/42/" all give the same
// two segments.
QStringList segments(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Captures of `pattern` in `path`, or nothing when the path does not match.
std::optional<QHash<QString, QString>> matchPath(const QStringList &pattern, const QString &path)
{
    // Example: pattern {"backups", "{id}"} against "/backups/42" gives {"id": "42"}; "/backups"
    // fails on segment count, and "/contacts/42" fails on the literal segment.
    const QStringList parts = segments(path);
    if (parts.size() != pattern.size())
        return std::nullopt;
    QHash<QString, QString> params;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &expected = pattern[i];
        if (expected.startsWith(QLatin1Char('{')) && expected.endsWith(QLatin1Char('}')))
            params.insert(expected.mid(1, expected.size() - 2), parts[i]);
        else if (expected != parts[i])
            return std::nullopt;
    }
    return params;
}

bool methodMatches(const QByteArray &wanted, const QByteArray &method)
{
    return wanted == "*" || wanted == method;
}

bool hasNoBody(int status)
{
    // For these statuses write() sends neither a Content-Length nor a body.
    return status == 204 || status == 304 || (status >= 100 && status < 200);
}

} // namespace

std::optional<QByteArray> RecordedRequest::header(QByteArrayView name) const
{
    // With repeated headers, the first one in arrival order wins.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<QString> RecordedRequest::queryValue(const QString &key) const
{
    if (!query.hasQueryItem(key))
        return std::nullopt;
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

Json RecordedRequest::json() const
{
    // Null both for an empty body and for text that does not parse.
    return json::parse(body).value_or(Json());
}

FakeAnswer FakeAnswer::json(const Json &value, int status)
{
    return FakeAnswer{status, json::dump(value), {{"Content-Type", "application/json"}}};
}

FakeAnswer FakeAnswer::text(QByteArray body, int status, QByteArray contentType)
{
    return FakeAnswer{status, std::move(body), {{"Content-Type", std::move(contentType)}}};
}

FakeAnswer FakeAnswer::empty(int status)
{
    return FakeAnswer{status, {}, {}};
}

FakeAnswer &FakeAnswer::withHeader(QByteArray name, QByteArray value)
{
    headers.append({std::move(name), std::move(value)});
    return *this;
}

Fault Fault::delayed(std::chrono::milliseconds delay)
{
    Fault fault;
    fault.kind = Kind::Delay;
    fault.delay = delay;
    return fault;
}

Fault Fault::hang()
{
    // A default Fault is already of kind Hang, so this needs no changes.
    return Fault{};
}

Fault Fault::breakConnection()
{
    Fault fault;
    fault.kind = Kind::BreakConnection;
    return fault;
}

Fault Fault::serverError(int status)
{
    Fault fault;
    fault.kind = Kind::ServerError;
    fault.status = status;
    return fault;
}

Fault Fault::notJson()
{
    Fault fault;
    fault.kind = Kind::NotJson;
    return fault;
}

Fault Fault::noContent()
{
    Fault fault;
    fault.kind = Kind::NoContent;
    return fault;
}

Fault Fault::times(int count) const
{
    // A copy, so the same base Fault can be reused with other counts; times(0) gives a rule that
    // takeFault() always skips.
    Fault fault = *this;
    fault.remaining = count;
    return fault;
}

struct FakeService::Route
{
    QByteArray method;
    QStringList pattern;
    Handler handler;
};

struct FakeService::FaultRule
{
    QByteArray method;
    QStringList pattern;
    Fault fault;
};

struct FakeService::Pending
{
    std::unique_ptr<QHttpServerResponder> responder;
    QPointer<QTcpSocket> socket;
    RecordedRequest request;
};

FakeService::FakeService(quint16 port)
    : m_server(std::make_unique<QHttpServer>())
{
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        handle(request, std::move(responder));
    });
    // listen() returns the bound port, which for port 0 is the one the system chose, and 0 when
    // binding failed.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    if (m_port == 0)
        throw std::runtime_error("FakeService: cannot listen on 127.0.0.1:" + std::to_string(port));

    // Added first, so any route a test adds later for the same path takes over.
    const FakeAnswer robots = FakeAnswer::text("User-agent: *\nDisallow:\n");
    route("HEAD", QStringLiteral("/robots.txt"), robots);
    route("GET", QStringLiteral("/robots.txt"), robots);
}

FakeService::~FakeService()
{
    // Answers still waiting point at sockets the server owns; drop them first.
    m_held.clear();
    m_delayed.clear();
}

QString FakeService::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FakeService::route(const QByteArray &method, const QString &pattern, Handler handler)
{
    // Prepending puts newer routes first, and answerFor() takes the first match, so a later route
    // wins.
    m_routes.prepend(std::make_shared<Route>(Route{method, segments(pattern), std::move(handler)}));
}

void FakeService::route(const QByteArray &method, const QString &pattern, const FakeAnswer &answer)
{
    route(method, pattern, [answer](const RecordedRequest &, Json &) { return answer; });
}

void FakeService::setFault(const QByteArray &method, const QString &pattern, const Fault &fault)
{
    m_faults.prepend(std::make_shared<FaultRule>(FaultRule{method, segments(pattern), fault}));
}

void FakeService::clearFaults()
{
    m_faults.clear();
}

void FakeService::setRefusingConnections(bool refusing)
{
    // Closing stops new connections; the abort cuts the sockets that are still children of each
    // server. Turning it off listens again on the same port, so origin() stays valid.
    for (QTcpServer *server : m_server->servers()) {
        if (refusing) {
            server->close();
            for (QTcpSocket *socket : server->findChildren<QTcpSocket *>())
                socket->abort();
        } else if (!server->isListening()) {
            server->listen(QHostAddress::LocalHost, m_port);
        }
    }
}

void FakeService::releaseHeld()
{
    // Moved out first, so a request held again while answering lands in a fresh m_held rather than
    // the list being walked.
    const auto held = std::move(m_held);
    m_held.clear();
    for (const auto &pending : held)
        write(*pending, answerFor(pending->request));
}

int FakeService::heldCount() const
{
    // Held requests whose socket has been deleted no longer count.
    return int(std::count_if(m_held.begin(), m_held.end(), [](const auto &pending) { return !pending->socket.isNull(); }));
}

QList<RecordedRequest> FakeService::requestsTo(const QByteArray &method, const QString &path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests) {
        if (request.method == method && request.path == path)
            found.append(request);
    }
    return found;
}

void FakeService::handle(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    // Shared, because the delay timer's lambda and the m_held or m_delayed lists may keep the
    // request after this call returns; the responder is moved to the heap for the same reason.
    auto pending = std::make_shared<Pending>();
    pending->socket = responder.socket();
    pending->request = RecordedRequest{methodText(request.method()), request.url().path(), request.query(),
                                       request.headers(), request.body(), platform::Clock::instance().now(),
                                       responder.socket()->peerPort(), {}};
    pending->responder = std::make_unique<QHttpServerResponder>(std::move(responder));
    m_requests.append(pending->request);

    const std::optional<Fault> fault = takeFault(pending->request);
    if (!fault) {
        write(*pending, answerFor(pending->request));
        return;
    }
    switch (fault->kind) {
    case Fault::Kind::Delay:
        m_delayed.append(pending);
        // The service is the timer's context object, so a delay still pending when the service is
        // destroyed is not expected to fire into it.
        platform::Timer::singleShot(fault->delay, this, [this, pending] {
            m_delayed.removeOne(pending);
            write(*pending, answerFor(pending->request));
        });
        return;
    case Fault::Kind::Hang:
        m_held.append(pending);
        return;
    case Fault::Kind::BreakConnection:
        // A status line and a body cut short: Qt's client reports the transfer as failed and,
        // unlike a connection closed before any answer, does not send the request again.
        if (pending->socket) {
            pending->socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{\"cut\":");
            pending->socket->flush();
            pending->socket->disconnectFromHost();
        }
        return;
    case Fault::Kind::ServerError:
        // Only the status comes from the rule; the body is always the same HTML page.
        write(*pending, FakeAnswer::text("<html><body>Service unavailable</body></html>", fault->status, "text/html"));
        return;
    case Fault::Kind::NotJson:
        write(*pending, FakeAnswer::text("<html><body>Welcome</body></html>", 200, "text/html"));
        return;
    case Fault::Kind::NoContent:
        write(*pending, FakeAnswer::empty(204));
        return;
    }
}

FakeAnswer FakeService::answerFor(RecordedRequest &request)
{
    // Routes are newest first; the method may be "*" to match any.
    for (const auto &route : m_routes) {
        if (!methodMatches(route->method, request.method))
            continue;
        if (auto params = matchPath(route->pattern, request.path)) {
            // Set before the handler runs, so it reads the "{name}" captures from the same
            // request.
            request.params = *params;
            return route->handler(request, m_state);
        }
    }
    return FakeAnswer::json({{"error", "no route: " + request.method.toStdString() + " " + request.path.toStdString()}}, 404);
}

std::optional<Fault> FakeService::takeFault(const RecordedRequest &request)
{
    // Newest rule first. A counted rule is skipped once its count reaches 0; a negative count is
    // never decremented. Example: serverError().times(2) answers 503 twice, then the third request
    // falls through to older rules or to the route.
    for (const auto &rule : m_faults) {
        if (rule->fault.remaining == 0 || !methodMatches(rule->method, request.method)
            || !matchPath(rule->pattern, request.path))
            continue;
        if (rule->fault.remaining > 0)
            --rule->fault.remaining;
        return rule->fault;
    }
    return std::nullopt;
}

void FakeService::write(Pending &pending, const FakeAnswer &answer)
{
    // A client that gave up or a refused connection gets nothing written.
    if (!pending.socket || pending.socket->state() != QAbstractSocket::ConnectedState)
        return;
    QHttpServerResponder &responder = *pending.responder;
    responder.writeStatusLine(QHttpServerResponder::StatusCode(answer.status));
    for (const auto &[name, value] : answer.headers)
        responder.writeHeader(name, value);
    const bool bodyless = hasNoBody(answer.status);
    if (!bodyless)
        responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
    // A HEAD answer keeps the Content-Length of the full body but sends no body.
    responder.writeBody(bodyless || pending.request.method == "HEAD" ? QByteArray() : answer.body);
}

} // namespace yorbi::test
