#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

namespace yorbi::test {

using HeaderPairs = QList<QPair<QByteArray, QByteArray>>;

// One request as the service received it.
struct RecordedRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    HeaderPairs headers;
    QByteArray body;
    // Time on the process clock (the fake clock in tests) when the request arrived.
    QDateTime at;
    // The client's port: requests over the same connection share it.
    quint16 clientPort = 0;
    // Segments captured by "{name}" parts of the route's path pattern.
    QHash<QString, QString> params;

    // The header's value, matching the name in any case; nothing when absent.
    std::optional<QByteArray> header(QByteArrayView name) const;
    // The value of a query item, fully decoded; nothing when absent.
    std::optional<QString> queryValue(const QString &key) const;
    // The body as JSON; null when it is no JSON text.
    Json json() const;
};

// What a route answers.
struct FakeAnswer
{
    int status = 200;
    QByteArray body;
    HeaderPairs headers;

    static FakeAnswer json(const Json &value, int status = 200);
    static FakeAnswer text(QByteArray body, int status = 200, QByteArray contentType = "text/plain");
    // A status with no body at all, as a 204 is sent.
    static FakeAnswer empty(int status = 204);
    FakeAnswer &withHeader(QByteArray name, QByteArray value);
};

// A fault a route can be switched to.
struct Fault
{
    enum class Kind { Delay, Hang, BreakConnection, ServerError, NotJson, NoContent };

    Kind kind = Kind::Hang;
    std::chrono::milliseconds delay{0};
    int status = 503;
    // How many requests the fault still applies to; negative: every one.
    int remaining = -1;

    // Answers as usual, but only after `delay` on the process clock.
    static Fault delayed(std::chrono::milliseconds delay);
    // Never answers; the connection stays open until the client gives up (or releaseHeld).
    static Fault hang();
    // Writes something that is not HTTP and closes the connection: the client gets a transport
    // error at once, for this one request (a plain close would make Qt's client resend it).
    static Fault breakConnection();
    static Fault serverError(int status = 503);
    // 200 with an HTML page.
    static Fault notJson();
    // 204 with no body.
    static Fault noContent();
    // Applies to the next `count` requests only.
    Fault times(int count) const;
};

// The Yorbi service for tests: a real HTTP/1.1 server on 127.0.0.1 that records every request and
// answers from the routes that tests and fixtures add. HEAD and GET "/robots.txt" answer 200.
// Unknown routes answer 404 with {"error": "no route: METHOD PATH"}. Each area adds its endpoints
// with route() in tests/support/fake_<area>_endpoints.{h,cpp}, keeping its records in state() or
// in members of its own.
class FakeService : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<FakeAnswer(const RecordedRequest &request, Json &state)>;

    // Listens on 127.0.0.1 at `port`, or at a free port when it is 0.
    explicit FakeService(quint16 port = 0);
    ~FakeService() override;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:port", the base URL to point clients at.
    QString origin() const;

    // Answers `method` on paths matching `pattern`: literal segments, and "{name}" segments that
    // match any one segment and land in RecordedRequest::params. A later route wins over an earlier one.
    void route(const QByteArray &method, const QString &pattern, Handler handler);
    // A route that always gives the same answer.
    void route(const QByteArray &method, const QString &pattern, const FakeAnswer &answer);

    // Switches requests to `method` on paths matching `pattern` to `fault`; "*" matches any method.
    void setFault(const QByteArray &method, const QString &pattern, const Fault &fault);
    void clearFaults();
    // While on, connections are refused outright (open connections are cut as well).
    void setRefusingConnections(bool refusing);

    // Answers every request held by a hang fault, from its route, in arrival order.
    void releaseHeld();
    int heldCount() const;

    // The state the handlers share: a JSON object.
    Json &state() { return m_state; }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const;
    void clearRequests() { m_requests.clear(); }

private:
    struct Route;
    struct FaultRule;
    struct Pending;

    void handle(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    FakeAnswer answerFor(RecordedRequest &request);
    std::optional<Fault> takeFault(const RecordedRequest &request);
    void write(Pending &pending, const FakeAnswer &answer);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QList<std::shared_ptr<Route>> m_routes;
    QList<std::shared_ptr<FaultRule>> m_faults;
    QList<std::shared_ptr<Pending>> m_held;
    QList<std::shared_ptr<Pending>> m_delayed;
    QList<RecordedRequest> m_requests;
    Json m_state = Json::object();
};

} // namespace yorbi::test
