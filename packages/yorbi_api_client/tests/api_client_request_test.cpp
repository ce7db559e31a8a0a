/*
 * Tests how ApiClient builds requests against the fake service: the headers and their order, query
 * encoding, JSON bodies, empty and non-JSON answers, a slow answer, error mapping for raw reads,
 * the answer hook, and which origins the constructor refuses. Most cases call "/api/echo", which
 * answers with the method and body the service received. last() reads the most recently recorded
 * request.
 */
#include "service_fixture.h"

#include "yorbi_api_client/services/device_id.h"

#include "core/message_error.h"
#include "platform/app_lifecycle.h"

namespace yorbi::test {
namespace {

class ApiClientRequest : public ServiceFixture
{
protected:
    ApiClientRequest()
    {
        // "*" routes every method here, so one route serves GET, PUT, POST, PATCH and DELETE.
        service.route("*", QStringLiteral("/api/echo"), [](const RecordedRequest &request, Json &) {
            return FakeAnswer::json({{"method", request.method.toStdString()}, {"body", request.json()}});
        });
    }

    const RecordedRequest &last() const { return service.requests().last(); }
};

TEST_F(ApiClientRequest, HeadersCarryTheTokenUserIdAndInFrontFlagOnlyWhenThereIsOne)
{
    using State = platform::AppLifecycle::State;
    // Each row gives a token, a user id and an optional lifecycle state to report, then the
    // expected Authorization, X-Brackenfold-Id and X-App-In-Front values, where nullopt means the
    // header is absent. Authorization appears only for a non-empty token, and the id header only
    // for a positive id: 42 and 7 do, 0 and -3 don't. Resumed and Inactive give "1", and Hidden
    // and Paused give "0". A row without a state keeps the state left by earlier reports.
    const struct { const char *token; qint64 userId; std::optional<State> state;
                   std::optional<QByteArray> authorization, brackenfold, inFront; } cases[] = {
        {"", 0, std::nullopt, std::nullopt, std::nullopt, "0"},
        {"tok-1", 0, State::Resumed, "Bearer tok-1", std::nullopt, "1"},
        {"", 42, State::Inactive, std::nullopt, "42", "1"},
        {"tok-2", 7, State::Hidden, "Bearer tok-2", "7", "0"},
        {"", -3, State::Paused, std::nullopt, std::nullopt, "0"},
    };
    ApiClient client = api();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.token);
        // userId is static, so it carries between rows and tests until it is reset below.
        ApiClient::userId = c.userId;
        if (c.state)
            platform::AppLifecycle::instance().report(*c.state);
        await(client.get(QStringLiteral("/api/echo"), QString::fromLatin1(c.token)));
        EXPECT_EQ(last().header("Authorization"), c.authorization);
        EXPECT_EQ(last().header("X-Brackenfold-Id"), c.brackenfold);
        EXPECT_EQ(last().header("X-App-In-Front"), c.inFront);
        EXPECT_EQ(last().header("Accept"), QByteArray("application/json"));
        EXPECT_EQ(last().header("Content-Type"), QByteArray("application/json"));
        // The device id is not loaded in this process.
        EXPECT_FALSE(last().header("X-Device-Key").has_value());
    }
    // Puts the static id back so later tests start with no id header.
    ApiClient::userId = 0;
}

TEST_F(ApiClientRequest, TheOrderOfTheHeadersIsFixedAndRawReadsAskForNoContentType)
{
    ApiClient::userId = 5;
    platform::AppLifecycle::instance().report(platform::AppLifecycle::State::Resumed);
    // The expected list pins the order: Content-Type, Accept, Authorization, X-Brackenfold-Id,
    // X-App-In-Front.
    HttpHeaders expected{{"Content-Type", "application/json"}, {"Accept", "application/json"},
                         {"Authorization", "Bearer t"}, {"X-Brackenfold-Id", "5"}, {"X-App-In-Front", "1"}};
    EXPECT_EQ(ApiClient::headers(QStringLiteral("t")), expected);
    // Passing false drops only Content-Type, and the other headers keep their order.
    expected.removeFirst();
    EXPECT_EQ(ApiClient::headers(QStringLiteral("t"), false), expected);

    service.route("GET", QStringLiteral("/api/raw"), FakeAnswer::text("not json at all"));
    ApiClient client = api();
    const HttpAnswer raw = await(client.getRaw(QStringLiteral("/api/raw"), QStringLiteral("t")));
    EXPECT_EQ(raw.body, QByteArray("not json at all"));
    // A raw read sends no Content-Type and returns the body unparsed, even when it is not JSON.
    EXPECT_FALSE(last().header("Content-Type").has_value());
    ApiClient::userId = 0;
}

TEST_F(ApiClientRequest, QueryEntriesAreSentEncodedAndAnEmptyQueryLeavesNone)
{
    ApiClient client = api();
    // An empty query map leaves the URL with no query part at all.
    await(client.get(QStringLiteral("/api/echo"), {}, {}));
    EXPECT_TRUE(last().query.isEmpty());
    EXPECT_FALSE(client.uri(QStringLiteral("/api/echo"), {}).hasQuery());

    // Plus, space, ampersand, equals, slash, question mark, hash and a non-ASCII letter must all
    // arrive intact as a single query item.
    const QString awkward = QStringLiteral("+1 555&x=y/é?#");
    await(client.get(QStringLiteral("/api/echo"), {}, {{QStringLiteral("handle"), awkward}}));
    EXPECT_EQ(last().queryValue(QStringLiteral("handle")), awkward);
    EXPECT_EQ(last().query.queryItems().size(), 1);
}

TEST_F(ApiClientRequest, SendPutsTheBodyAsUtf8JsonWithTheGivenMethod)
{
    ApiClient client = api();
    const Json body{{"name", "Zoë"}, {"n", 5}, {"x", 5.0}};
    const Json answer = await(client.send("PUT", QStringLiteral("/api/echo"), body, QStringLiteral("t")));
    EXPECT_EQ(answer["method"], "PUT");
    // Comparing with json::dump checks that the bytes sent are exactly the serialised body,
    // including 5 and 5.0 kept apart.
    EXPECT_EQ(last().body, json::dump(body));
    EXPECT_EQ(await(client.post(QStringLiteral("/api/echo"), body))["method"], "POST");
    await(client.sendEmpty("DELETE", QStringLiteral("/api/echo")));
    // With no body given, sendEmpty still sends "{}".
    EXPECT_EQ(last().body, QByteArray("{}"));
}

TEST_F(ApiClientRequest, AnEmptyAnswerSuitsSendEmptyAndAllowEmptyButNotPlainSend)
{
    service.setFault("*", QStringLiteral("/api/echo"), Fault::noContent());
    ApiClient client = api();
    await(client.sendEmpty("POST", QStringLiteral("/api/echo"), QStringLiteral("t"), Json{{"a", 1}}));
    // With allowEmpty the empty answer becomes an empty object rather than an error.
    EXPECT_EQ(await(client.send("PATCH", QStringLiteral("/api/echo"), Json::object(), {}, /*allowEmpty=*/true)), Json::object());
    try {
        await(client.send("PATCH", QStringLiteral("/api/echo"), Json::object()));
        ADD_FAILURE() << "an empty answer was accepted";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.kind, ApiError::server);
        // An unreadable answer carries status 0 and names the service's host, here 127.0.0.1.
        EXPECT_EQ(error.status, 0);
        EXPECT_EQ(error.detail(), QStringLiteral("127.0.0.1 sent back something unexpected."));
    }
}

TEST_F(ApiClientRequest, AnHtmlPageIsAnUnexpectedAnswer)
{
    service.setFault("GET", QStringLiteral("/api/echo"), Fault::notJson());
    ApiClient client = api();
    EXPECT_THROW(await(client.get(QStringLiteral("/api/echo"))), ApiException);
    // getRaw does not need JSON, so the same HTML answer succeeds with status 200.
    EXPECT_EQ(await(client.getRaw(QStringLiteral("/api/echo"))).status, 200);
}

TEST_F(ApiClientRequest, ASlowAnswerWithinTheLimitIsTakenWithoutASecondAttempt)
{
    service.setFault("GET", QStringLiteral("/api/echo"), Fault::delayed(std::chrono::milliseconds(9999)));
    ApiClient client = api();
    auto task = client.get(QStringLiteral("/api/echo"));
    ASSERT_TRUE(received(1));
    // The clock moves by exactly the delay, which releases the answer. A single recorded request
    // shows that no second attempt was made.
    clock.advance(9999);
    EXPECT_EQ(await(std::move(task))["method"], "GET");
    EXPECT_EQ(service.requests().size(), 1);
}

TEST_F(ApiClientRequest, GetRawFailsWithTheMappedErrorOutside2xx)
{
    ApiClient client = api();
    try {
        await(client.getRaw(QStringLiteral("/api/nothing")));
        ADD_FAILURE() << "a 404 was returned";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.kind, ApiError::missing);
        EXPECT_EQ(error.status, 404);
    }
}

// Two answer hooks: one edits the parsed answer in place and the other fails, to show that its
// error reaches the caller.
QCoro::Task<> stampAnswer(Json &answer)
{
    answer["opened"] = true;
    co_return;
}

QCoro::Task<> refuseAnswer(Json &)
{
    throw MessageError(QStringLiteral("cannot open this answer"));
    co_return;
}

TEST_F(ApiClientRequest, TheAnswerHookSeesEveryAnswerAndItsErrorFailsTheCall)
{
    ApiClient client = api();
    // Without a hook the echo comes back untouched, and a GET carries a null body.
    EXPECT_EQ(await(client.get(QStringLiteral("/api/echo"))), (Json{{"method", "GET"}, {"body", nullptr}}));

    ApiClient::answerHook = stampAnswer;
    EXPECT_EQ(await(client.post(QStringLiteral("/api/echo"), Json::object()))["opened"], true);
    // Raw answers bypass it.
    EXPECT_EQ(json::parse(await(client.getRaw(QStringLiteral("/api/echo"))).body)->contains("opened"), false);

    ApiClient::answerHook = refuseAnswer;
    try {
        await(client.get(QStringLiteral("/api/echo")));
        ADD_FAILURE() << "the hook's error was lost";
    } catch (const MessageError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("cannot open this answer"));
    }
    // The hook is static, so it is cleared before the next test.
    ApiClient::answerHook = nullptr;
}

TEST(ApiClientOrigin, PlainHttpIsRefusedOffLoopback)
{
    LaneClient &lanes = SharedHttp::client();
    EXPECT_NO_THROW(ApiClient(lanes, QStringLiteral("https://api.yorbi.example"), std::chrono::seconds(10)));
    EXPECT_NO_THROW(ApiClient(lanes, QStringLiteral("http://127.0.0.1:8080"), std::chrono::seconds(10)));
    EXPECT_NO_THROW(ApiClient(lanes, QStringLiteral("http://localhost:8080"), std::chrono::seconds(10)));
    EXPECT_NO_THROW(ApiClient(lanes, QStringLiteral("http://[::1]:8080"), std::chrono::seconds(10)));
    // "ftp" fails the https check, and "api.yorbi.example" with no scheme has an empty host under
    // strict parsing. Each refusal must quote the origin it refused.
    for (const char *origin : {"http://api.yorbi.example", "http://10.0.0.5", "ftp://api.yorbi.example", "api.yorbi.example"}) {
        try {
            ApiClient(lanes, QString::fromLatin1(origin), std::chrono::seconds(10));
            ADD_FAILURE() << origin << " was accepted";
        } catch (const MessageError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(origin))) << error.what();
        }
    }
}

} // namespace
} // namespace yorbi::test
