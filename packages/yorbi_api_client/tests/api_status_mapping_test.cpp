/*
 * Tests how ApiClient::body turns an HttpAnswer into a Json object or an ApiException. It covers
 * the kind and detail chosen by status and body fields, the fields the exception carries,
 * Retry-After parsing, the 401 and suspension hooks, and the static JSON readers. The fixture pins
 * the time zone and a fake clock so that formatted dates are predictable. It also points the
 * origin at a test host, so the generic details name "api.yorbi.test".
 */
#include "yorbi_api_client/services/api_client.h"
#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"

#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace yorbi {
namespace {

using namespace std::chrono_literals;

class ApiStatusMapping : public ::testing::Test
{
protected:
    ApiStatusMapping()
    {
        // With TZ set to UTC, local-time formatting matches the UTC times in the bodies, so 13:07Z
        // shows as "1:07 pm".
        qputenv("TZ", "UTC");
        tzset();
        ServiceOrigin::setForTesting(QStringLiteral("https://api.yorbi.test"));
    }
    ~ApiStatusMapping() override
    {
        // Restores the build origin and clears both static hooks so they do not leak into later
        // tests.
        ServiceOrigin::setForTesting({});
        ApiClient::unauthorizedHook = nullptr;
        ApiClient::suspendedHook = nullptr;
    }

    // Returns the thrown ApiException. If nothing is thrown, it records a failure and returns a
    // placeholder with status -1, so the per-case status check fails too.
    ApiException mapped(int status, const QByteArray &body, const HttpHeaders &headers = {}, const QString &token = {})
    {
        try {
            client.body(HttpAnswer{status, headers, body, {}}, token);
        } catch (const ApiException &error) {
            return error;
        }
        ADD_FAILURE() << "status " << status << " gave no error";
        return ApiException(ApiError::server, {}, -1);
    }

    // The clock sits in 2026. The expected details show dates in that year without a year ("Apr 5,
    // 1:07 pm") and a 2027 date with one ("Jan 2, 2027, 12:30 am").
    test::FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC)};
    ApiClient client{SharedHttp::client(), QStringLiteral("https://api.yorbi.test"), 10s};
};

TEST_F(ApiStatusMapping, KindsAndDetailsByStatus)
{
    // In these rows loggedOutByOwner outranks suspended. An unreadable suspendedUntil with a blank
    // reason gives the open-ended suspension text, and a null blockedUntil gives "until they
    // unblock you". A 403 with no recognised flag, or with youBlocked as text, falls back to the
    // server kind. A 403 "error" text replaces the generic detail but keeps the server kind. For
    // 409, "too many online" defaults to a limit of 3 and reads "5" given as text. An empty
    // "error" (the 400 row) counts as no message.
    const struct { int status; const char *body; ApiError kind; const char *detail; } cases[] = {
        {401, "", ApiError::refused, "Log in again to carry on."},
        {401, R"({"error":"Sign in first."})", ApiError::refused, "Sign in first."},
        {403, R"({"loggedOutByOwner":true,"suspended":true})", ApiError::refused, "This phone was logged out by the account's owner."},
        {403, R"({"suspended":true,"suspendedUntil":"soon","reason":"   "})", ApiError::refused,
         "Your account is suspended until Yorbi's moderators lift it for breaking Yorbi's rules."},
        {403, R"({"suspended":true,"suspendedUntil":"2026-04-05T13:07:00Z","reason":" spam "})", ApiError::refused,
         "Your account is suspended until Apr 5, 1:07 pm for breaking Yorbi's rules: spam"},
        {403, R"({"blockedUntil":null})", ApiError::refused, "They have blocked you until they unblock you."},
        {403, R"({"blockedUntil":"2027-01-02T00:30:00Z","blockedBy":"Ann"})", ApiError::refused,
         "Ann has blocked you until Jan 2, 2027, 12:30 am."},
        {403, R"({"youBlocked":true,"blockedName":"Bo"})", ApiError::refused, "You blocked Bo. Unblock them to message them."},
        {403, R"({"youBlocked":true})", ApiError::refused, "You blocked them. Unblock them to message them."},
        {403, "", ApiError::server, "api.yorbi.test could not do that (403)."},
        {403, R"({"youBlocked":"yes"})", ApiError::server, "api.yorbi.test could not do that (403)."},
        {403, R"({"error":"That password is not right."})", ApiError::server, "That password is not right."},
        {404, "[]", ApiError::missing, "That is not there any more."},
        {404, R"({"error":"No such member."})", ApiError::missing, "No such member."},
        {409, R"({"error":"too many online"})", ApiError::tooManyOnline, "Only 3 of your computer and browser apps get messages at once."},
        {409, R"({"reason":"too many online","limit":"5"})", ApiError::tooManyOnline, "Only 5 of your computer and browser apps get messages at once."},
        {409, R"({"reason":"replaced"})", ApiError::replaced, "This app is open in another tab or window."},
        {409, R"({"error":"not connected"})", ApiError::stale, "not connected"},
        {409, R"({"error":"queued","detail":"Your request is queued."})", ApiError::refused, "Your request is queued."},
        {409, R"({"error":"queued"})", ApiError::refused, "queued"},
        {409, "", ApiError::refused, "That has already happened."},
        {422, R"({"errors":{"count":3,"password":["Too short.","Too plain."],"email":"Taken."}})", ApiError::invalid, "Too short."},
        {422, R"({"error":"Bad input."})", ApiError::invalid, "Bad input."},
        {422, "oops", ApiError::invalid, "Some of that could not be used."},
        {429, R"({"detail":"Wait an hour."})", ApiError::rateLimited, "Wait an hour."},
        {429, "", ApiError::rateLimited, "Too many requests just now. Try again in a moment."},
        {302, "", ApiError::server, "api.yorbi.test could not do that (302)."},
        {400, R"({"error":""})", ApiError::server, "api.yorbi.test could not do that (400)."},
        {503, "<html>down</html>", ApiError::server, "api.yorbi.test could not do that (503)."},
    };
    for (const auto &c : cases) {
        const ApiException error = mapped(c.status, QByteArray(c.body));
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        // Printing the kind's name shows which kind arrived when it differs.
        EXPECT_EQ(error.kind, c.kind) << toString(error.kind).toStdString();
        EXPECT_EQ(error.detail(), QString::fromUtf8(c.detail));
        EXPECT_EQ(error.status, c.status);
    }
}

TEST_F(ApiStatusMapping, SuccessNeedsAJsonObjectUnlessEmptyIsAllowed)
{
    // 201 counts as success, and the object is returned as parsed.
    EXPECT_EQ(client.body(HttpAnswer{201, {}, R"({"id":4})", {}}, {}), (Json{{"id", 4}}));
    // An array, an empty body and HTML are each refused without allowEmpty, and each becomes an
    // empty object with it.
    for (const QByteArray &body : {QByteArray("[1,2]"), QByteArray(""), QByteArray("<html/>")}) {
        EXPECT_EQ(client.body(HttpAnswer{200, {}, body, {}}, {}, /*allowEmpty=*/true), Json::object());
        try {
            client.body(HttpAnswer{200, {}, body, {}}, {});
            ADD_FAILURE() << body.constData();
        } catch (const ApiException &error) {
            EXPECT_EQ(error.kind, ApiError::server);
            EXPECT_EQ(error.status, 0);
            EXPECT_EQ(error.detail(), QStringLiteral("api.yorbi.test sent back something unexpected."));
        }
    }
}

TEST_F(ApiStatusMapping, TheFieldsEachAnswerCarries)
{
    // A suspendedUntil with a +02:00 offset is converted to 13:07 UTC, and an unreadable one
    // leaves the field empty.
    const ApiException suspended = mapped(403, R"({"suspended":true,"suspendedUntil":"2026-04-05T15:07:00+02:00","error":"suspended"})");
    EXPECT_TRUE(suspended.suspended);
    EXPECT_EQ(suspended.suspendedUntil, QDateTime(QDate(2026, 4, 5), QTime(13, 7), Qt::UTC));
    EXPECT_EQ(suspended.serverMessage, QStringLiteral("suspended"));
    EXPECT_EQ(suspended.body["suspended"], true);
    EXPECT_FALSE(mapped(403, R"({"suspended":true,"suspendedUntil":"soon"})").suspendedUntil.has_value());

    const ApiException blocked = mapped(403, R"({"blockedUntil":"2026-05-01T10:00:00Z","blockedBy":"Ann"})");
    EXPECT_TRUE(blocked.blocked);
    EXPECT_FALSE(blocked.youBlocked);
    EXPECT_EQ(blocked.blockedUntil, QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(blocked.blockedName, QStringLiteral("Ann"));
    // The blocked answer leaves body empty, while the suspended, conflict, invalid and missing
    // answers keep it.
    EXPECT_TRUE(blocked.body.empty());

    const ApiException youBlocked = mapped(403, R"({"youBlocked":true,"blockedName":"Bo"})");
    // youBlocked sets blocked as well.
    EXPECT_TRUE(youBlocked.blocked && youBlocked.youBlocked);
    EXPECT_EQ(youBlocked.blockedName, QStringLiteral("Bo"));

    const ApiException owner = mapped(403, R"({"loggedOutByOwner":true})");
    EXPECT_TRUE(owner.ownerLoggedOut);

    const ApiException crowded = mapped(409, R"({"error":"too many online"})");
    // Without limit or retry fields, "too many online" gives a limit of 3 and a 30 s retry. A
    // retryAfterSeconds given as text, "12", is read.
    EXPECT_EQ(crowded.limit, 3);
    EXPECT_EQ(crowded.retryAfter, 30s);
    EXPECT_EQ(mapped(409, R"({"reason":"too many online","limit":5,"retryAfterSeconds":"12"})").retryAfter, 12s);

    const ApiException conflict = mapped(409, R"({"error":"taken","errors":{"handle":"Taken."}})");
    EXPECT_EQ(conflict.fieldError(QStringLiteral("handle")), QStringLiteral("Taken."));
    EXPECT_EQ(conflict.body["error"], "taken");

    const ApiException invalid = mapped(422, R"({"error":"bad","errors":{"password":["Too short."],"email":[],"phone":[7]}})");
    // From each field only a text in a list is kept. The empty list and the numeric entry are
    // dropped.
    EXPECT_EQ(invalid.fieldErrors, (FieldErrors{{QStringLiteral("password"), QStringLiteral("Too short.")}}));
    EXPECT_EQ(invalid.serverMessage, QStringLiteral("bad"));
    EXPECT_EQ(invalid.body["error"], "bad");

    const ApiException missing = mapped(404, R"({"needsSignUp":true,"email":"a@b.c"})");
    EXPECT_EQ(missing.body["email"], "a@b.c");
}

TEST_F(ApiStatusMapping, RetryAfterIsReadFromTheHeaderInWholeSeconds)
{
    // The header value is trimmed, and its whole seconds appear in the detail. The header name is
    // matched in any case, a date form is not read, the header also applies to 503, and a negative
    // value is ignored.
    const ApiException waiting = mapped(429, "", {{"Retry-After", " 12 "}});
    EXPECT_EQ(waiting.retryAfter, 12s);
    EXPECT_EQ(waiting.detail(), QStringLiteral("Too many requests just now. Try again in 12 seconds."));
    const ApiException odd = mapped(429, "", {{"retry-after", "Wed, 21 Oct 2026 07:28:00 GMT"}});
    EXPECT_FALSE(odd.retryAfter.has_value());
    EXPECT_EQ(odd.detail(), QStringLiteral("Too many requests just now. Try again in a moment."));
    EXPECT_EQ(mapped(503, "", {{"retry-after", "7"}}).retryAfter, 7s);
    EXPECT_FALSE(mapped(503, "", {{"retry-after", "-7"}}).retryAfter.has_value());
}

TEST_F(ApiStatusMapping, A401TellsTheUnauthorizedHookOnceWithTheRequestsToken)
{
    QStringList told;
    // The hook throws to show that its failure neither replaces the mapped error nor stops body
    // from throwing the ApiException. It receives the request's token and the detail taken from
    // the body.
    ApiClient::unauthorizedHook = [&](const ApiException &error, const QString &token) {
        told.append(token + QLatin1Char(':') + error.detail());
        throw std::runtime_error("hook failed");
    };
    const ApiException error = mapped(401, R"({"error":"Sign in first."})", {}, QStringLiteral("tok-9"));
    EXPECT_EQ(told, QStringList{QStringLiteral("tok-9:Sign in first.")});
    EXPECT_EQ(error.kind, ApiError::refused);
    EXPECT_EQ(error.body["error"], "Sign in first.");
}

TEST_F(ApiStatusMapping, OnlyASuspensionTellsTheSuspendedHook)
{
    int told = 0;
    ApiClient::suspendedHook = [&](const ApiException &error) {
        EXPECT_TRUE(error.suspended);
        ++told;
        throw std::runtime_error("hook failed");
    };
    // A suspension alone calls the hook. An owner logout that also says suspended does not call
    // it, and neither does a block, so the count stays at 1.
    EXPECT_TRUE(mapped(403, R"({"suspended":true})").suspended);
    mapped(403, R"({"loggedOutByOwner":true,"suspended":true})");
    mapped(403, R"({"blockedUntil":null})");
    EXPECT_EQ(told, 1);
}

TEST(ApiJsonReaders, AsIntTakesIntegersAndDecimalTextsOnly)
{
    // Integers and trimmed decimal texts are read. Floats, "7.0", hex, booleans, null, empty text,
    // arrays and a text too large for qint64 give nothing.
    const struct { Json value; std::optional<qint64> expected; } cases[] = {
        {7, 7}, {-7, -7}, {"7", 7}, {" 7 ", 7}, {"-12", -12}, {"7.5", std::nullopt}, {"7.0", std::nullopt},
        {7.0, std::nullopt}, {7.5, std::nullopt}, {true, std::nullopt}, {nullptr, std::nullopt}, {"", std::nullopt},
        {"0x1F", std::nullopt}, {"seven", std::nullopt}, {Json::array({7}), std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApiClient::asInt(c.value), c.expected) << c.value.dump();
}

TEST(ApiJsonReaders, FilledMessageAndDecode)
{
    // filled needs a value that is not only whitespace.
    EXPECT_FALSE(ApiClient::filled(std::nullopt));
    EXPECT_FALSE(ApiClient::filled(QStringLiteral(" \t\n")));
    EXPECT_TRUE(ApiClient::filled(QStringLiteral(" a ")));

    // message returns "error" only when it is a non-empty text.
    EXPECT_EQ(ApiClient::message(Json{{"error", "No."}}), QStringLiteral("No."));
    EXPECT_FALSE(ApiClient::message(Json{{"error", ""}}).has_value());
    EXPECT_FALSE(ApiClient::message(Json{{"error", 5}}).has_value());
    EXPECT_FALSE(ApiClient::message(Json()).has_value());

    // decode accepts only a JSON object and keeps its keys in their original order.
    EXPECT_EQ(ApiClient::decode(R"({"b":1,"a":2})")->dump(), R"({"b":1,"a":2})");
    EXPECT_FALSE(ApiClient::decode("[1]").has_value());
    EXPECT_FALSE(ApiClient::decode("\"text\"").has_value());
    EXPECT_FALSE(ApiClient::decode("{nope").has_value());
    // Kind names carry the "ApiError." prefix.
    EXPECT_EQ(toString(ApiError::tooManyOnline), QStringLiteral("ApiError.tooManyOnline"));
}

} // namespace
} // namespace yorbi
