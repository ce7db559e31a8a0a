/*
 * Exercises AccountService against the fake account endpoints: which JSON keys each call sends and
 * in what order, how loosely it reads answers, and what its refusals carry for the pages. Each
 * test builds its own AccountService over the shared HTTP client and the service origin. The tests
 * inspect the recorded requests through bodiesTo and service.requests(), and replace routes with
 * FakeAnswer to feed odd answers. refusal() turns a failing task into its ApiException so the
 * fields the pages read can be checked.
 */
#include "account_fixture.h"

#include "tests/support/async.h"
#include "yorbi_account/services/account_service.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"

using namespace yorbi;
using namespace std::chrono_literals;
using yorbi::test::FakeAnswer;

namespace {

// Keys come in the Json's iteration order, which the tests compare with the order each call wrote
// its body in.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// The ApiException a task fails with; the test fails when it succeeds or fails otherwise.
template<typename T>
ApiException refusal(QCoro::Task<T> &&task)
{
    // On success the try falls through to ADD_FAILURE; an exception of any other type is not
    // caught here and fails the test on its own.
    try {
        test::await(std::move(task));
    } catch (const ApiException &error) {
        return error;
    }
    ADD_FAILURE() << "the call did not fail with an ApiException";
    return ApiException(ApiError::server, QString(), -1);
}

class AccountCallsTest : public test::AccountServiceTest
{
protected:
    // A fresh service per test, built from the shared HTTP client and the service origin with a 10
    // s limit.
    AccountService calls{ApiClient(SharedHttp::client(), ServiceOrigin::baseUrl(), 10s)};
};

} // namespace

TEST_F(AccountCallsTest, SignInBodiesCarryOnlyFilledKeysInOrder)
{
    const qint64 number = endpoints.addAccount(QStringLiteral("sunny.river42"), QStringLiteral("pass word "));
    // Spaces around the number check that loginNumber is trimmed before it goes out as text.
    const QString typedNumber = QStringLiteral("  %1 ").arg(number);
    const DeviceAccount signedIn = test::await(calls.signIn(QStringLiteral("dev1"), QStringLiteral(" sunny.river42 "), typedNumber, {},
                                                            QStringLiteral("pass word "), QStringLiteral("linux"), false));
    EXPECT_EQ(signedIn.userId, number);
    EXPECT_FALSE(signedIn.deviceToken.isEmpty());
    // Empty morePasswords, false takeOver and the blank values are left out, so only five keys
    // remain, in the order shown.
    const Json body = bodiesTo("POST", QStringLiteral("/api/device/signin")).last();
    EXPECT_EQ(keysOf(body), (QStringList{"androidId", "loginNumber", "loginHandle", "password", "platform"}));
    EXPECT_EQ(body["loginNumber"], std::to_string(number)) << "sent trimmed, as text";
    EXPECT_EQ(body["loginHandle"], "sunny.river42");
    EXPECT_EQ(body["password"], "pass word ");
    // Sign-in sends no authorization header; reportOpened below sends one.
    EXPECT_FALSE(service.requests().last().header("authorization"));

    // A second password on the fake account lets the following sign-in with morePasswords succeed.
    endpoints.account(number).passwords.append({99, QStringLiteral("second"), QString(), QDateTime::currentDateTimeUtc()});
    test::await(calls.signIn(QStringLiteral("dev1"), QStringLiteral("sunny.river42"), typedNumber, {QStringLiteral("second")},
                             QStringLiteral("pass word "), QString(), true));
    // An empty platform drops that key, while morePasswords and takeOver follow password once they
    // are filled.
    EXPECT_EQ(keysOf(service.requests().last().json()), (QStringList{"androidId", "loginNumber", "loginHandle", "password", "morePasswords", "takeOver"}));

    // The whitespace-only fourth argument is left out of the body, while the padded email is sent
    // as given.
    test::await(calls.registerAccount(QStringLiteral("dev2"), QStringLiteral(" a@b.example "), QStringLiteral("long enough"),
                                      QStringLiteral("   "), QStringLiteral("linux"), QStringLiteral("new.handle")));
    const Json registered = bodiesTo("POST", QStringLiteral("/api/device/register")).last();
    EXPECT_EQ(keysOf(registered), (QStringList{"androidId", "publicHandle", "platform", "email", "password"}));
    EXPECT_EQ(registered["email"], " a@b.example ") << "filled values go untrimmed";

    const QString key = endpoints.account(number).userKey;
    // keySignIn takes the user id as a number; with an empty second argument its body holds only
    // androidId, userId and userKey.
    const DeviceAccount byKey = test::await(calls.keySignIn(QStringLiteral("dev1"), QString(), number, key));
    EXPECT_EQ(byKey.userKey, key);
    EXPECT_EQ(keysOf(bodiesTo("POST", QStringLiteral("/api/device/keysignin")).last()), (QStringList{"androidId", "userId", "userKey"}));
    EXPECT_EQ(bodiesTo("POST", QStringLiteral("/api/device/keysignin")).last()["userId"], number) << "a number, not text";

    // reportOpened sends an empty object and authenticates with the device token as a bearer
    // token.
    test::await(calls.reportOpened(byKey.deviceToken));
    EXPECT_EQ(bodiesTo("POST", QStringLiteral("/api/device/opened")).last(), Json::object());
    EXPECT_EQ(service.requests().last().header("authorization"), "Bearer " + byKey.deviceToken.toUtf8());
}

TEST_F(AccountCallsTest, SignInAnswersAreReadLeniently)
{
    struct Case
    {
        Json answer;
        std::optional<DeviceAccount> expected; // nothing: the unexpected-answer error
    };
    // Reading rules, case by case: userId "42" as text is read as 42; deviceId "7" as text as 7; a
    // numeric deviceToken and a null userKey become empty; a missing deviceId or a userId of "4.2"
    // fails the whole answer.
    const QList<Case> cases{
        {Json::parse(R"({"userId":"42","deviceId":7,"deviceToken":"t","userKey":"k"})"), DeviceAccount{42, 7, "t", "k"}},
        {Json::parse(R"({"userId":42,"deviceId":"7"})"), DeviceAccount{42, 7, "", ""}},
        {Json::parse(R"({"userId":42,"deviceId":7,"deviceToken":5,"userKey":null})"), DeviceAccount{42, 7, "", ""}},
        {Json::parse(R"({"userId":42,"deviceToken":"t"})"), std::nullopt},
        {Json::parse(R"({"userId":"4.2","deviceId":7})"), std::nullopt},
    };
    for (const Case &c : cases) {
        // Each case replaces the keysignin route, so the answer comes from the case, not from a
        // fake account.
        service.route("POST", QStringLiteral("/api/device/keysignin"), FakeAnswer::json(c.answer));
        if (c.expected) {
            EXPECT_EQ(test::await(calls.keySignIn(QStringLiteral("d"), QString(), 42, QStringLiteral("k"))), *c.expected) << c.answer.dump();
        } else {
            const ApiException error = refusal(calls.keySignIn(QStringLiteral("d"), QString(), 42, QStringLiteral("k")));
            // An unreadable answer is a server error with status 0 and a detail ending in the
            // fixed sentence.
            EXPECT_EQ(error.kind, ApiError::server) << c.answer.dump();
            EXPECT_EQ(error.status, 0);
            EXPECT_TRUE(error.detail().endsWith(QStringLiteral(" sent back something unexpected.")));
        }
    }
}

TEST_F(AccountCallsTest, TokenFreeAndPracticeCallsReadTheirAnswers)
{
    // A key of 63 characters is read as an unexpected answer, status 0.
    service.route("GET", QStringLiteral("/api/user/key"), FakeAnswer::json({{"userKey", std::string(63, 'a')}}));
    EXPECT_EQ(refusal(calls.accountKey(QStringLiteral("t"))).status, 0);

    // ok true passes (nullopt) whatever the reason says; ok false with no reason gives
    // not_your_account; ok as the text "true" counts as not passed and its reason is read; a
    // numeric reason falls back to not_your_account.
    const QList<std::pair<Json, std::optional<QString>>> verdicts{
        {{{"ok", true}, {"reason", "wrong_password"}}, std::nullopt},
        {{{"ok", false}}, QStringLiteral("not_your_account")},
        {{{"ok", "true"}, {"reason", "wrong_password"}}, QStringLiteral("wrong_password")},
        {{{"ok", false}, {"reason", 3}}, QStringLiteral("not_your_account")},
    };
    for (const auto &[answer, verdict] : verdicts) {
        service.route("POST", QStringLiteral("/api/user/practice-login"), FakeAnswer::json(answer));
        // The padded handle and number are trimmed, as the body check below shows; the password
        // goes as typed.
        EXPECT_EQ(test::await(calls.practiceLogin(QStringLiteral("t"), QStringLiteral(" h "), QStringLiteral(" 5 "), QStringLiteral("p"))), verdict)
            << answer.dump();
    }
    EXPECT_EQ(bodiesTo("POST", QStringLiteral("/api/user/practice-login")).last(), Json::parse(R"({"loginNumber":"5","loginHandle":"h","password":"p"})"));

    // Entries that are not strings are kept as their JSON text: 7 becomes "7" and null becomes
    // "null".
    service.route("POST", QStringLiteral("/api/recovery/questions"), FakeAnswer::json(Json::parse(R"({"questions":["First pet?",7,null]})")));
    EXPECT_EQ(test::await(calls.recoveryQuestions(QStringLiteral("h"), QStringLiteral("5"))), (QStringList{"First pet?", "7", "null"}));
    // A questions value that is not an array fails as a server error.
    service.route("POST", QStringLiteral("/api/recovery/questions"), FakeAnswer::json({{"questions", "none"}}));
    EXPECT_EQ(refusal(calls.recoveryQuestions(QStringLiteral("h"), QStringLiteral("5"))).kind, ApiError::server);

    service.route("POST", QStringLiteral("/api/recovery/reset"), FakeAnswer::json({{"ok", true}}));
    // The three answers become answer_1 to answer_3 between the login keys and the new password,
    // each sent untrimmed.
    test::await(calls.recover({QStringLiteral("a"), QStringLiteral(" b "), QStringLiteral("c")}, QStringLiteral("h"), QStringLiteral("5"), QStringLiteral("new")));
    EXPECT_EQ(keysOf(bodiesTo("POST", QStringLiteral("/api/recovery/reset")).last()),
              (QStringList{"loginNumber", "loginHandle", "answer_1", "answer_2", "answer_3", "password"}));
    EXPECT_EQ(bodiesTo("POST", QStringLiteral("/api/recovery/reset")).last()["answer_2"], " b ");

    // The stored handle is lower case; asking with mixed case still reports it taken, and the
    // query keeps the case as typed.
    endpoints.addAccount(QStringLiteral("taken.one"), QStringLiteral("whatever1"));
    const auto taken = test::await(calls.handleAvailable(QStringLiteral("Taken.One")));
    EXPECT_FALSE(taken.available);
    EXPECT_EQ(taken.error, QStringLiteral("That handle is taken."));
    EXPECT_EQ(service.requests().last().queryValue(QStringLiteral("handle")), QStringLiteral("Taken.One"));
    EXPECT_TRUE(test::await(calls.handleAvailable(QStringLiteral("free.one"))).available);
    // available as the text "true" counts as not available, and a numeric error is dropped.
    service.route("GET", QStringLiteral("/api/handle/available"), FakeAnswer::json({{"available", "true"}, {"error", 5}}));
    const auto odd = test::await(calls.handleAvailable(QStringLiteral("x")));
    EXPECT_FALSE(odd.available);
    EXPECT_EQ(odd.error, std::nullopt);
}

TEST_F(AccountCallsTest, RefusalsOfTheSignInCallsCarryWhatThePagesRead)
{
    const qint64 number = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    const QString login = QString::number(number);
    // Defaults give a plain first sign-in on dev1 with no extra passwords and no take-over.
    const auto signIn = [&](const QString &password, QStringList more = {}, bool takeOver = false, QString device = QStringLiteral("dev1")) {
        return calls.signIn(device, QStringLiteral("sunny"), login, more, password, QStringLiteral("linux"), takeOver);
    };

    const ApiException wrong = refusal(signIn(QStringLiteral("nope")));
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.serverMessage, QStringLiteral("wrong login or password"));
    // A 401 for a wrong password does not count as a refused token under isTokenRefused.
    EXPECT_FALSE(YorbiAccount::isTokenRefused(wrong));

    // While lockedOutSeconds is set, even the right password gets a 429 whose body carries
    // lockedOut and the seconds; resetting it restores normal sign-in.
    endpoints.account(number).lockedOutSeconds = 90;
    const ApiException locked = refusal(signIn(QStringLiteral("first pass")));
    EXPECT_EQ(locked.status, 429);
    EXPECT_TRUE(json::isTrue(locked.body, "lockedOut"));
    EXPECT_EQ(json::exactInt(locked.body, "retryAfterSeconds"), 90);
    endpoints.account(number).lockedOutSeconds.reset();

    // With 2 passwords needed on a new device, one given yields a refusal reporting 2 needed and 1
    // given; sending the second through morePasswords succeeds.
    endpoints.account(number).newDevicePasswords = 2;
    endpoints.account(number).passwords.append({99, QStringLiteral("second pass"), QString(), QDateTime::currentDateTimeUtc()});
    const ApiException more = refusal(signIn(QStringLiteral("first pass")));
    EXPECT_EQ(json::exactInt(more.body, "passwordsNeeded"), 2);
    EXPECT_EQ(json::exactInt(more.body, "passwordsGiven"), 1);
    EXPECT_EQ(test::await(signIn(QStringLiteral("first pass"), {QStringLiteral("second pass")})).userId, number);

    // The device is now this account's: another account needs the take-over.
    const qint64 other = endpoints.addAccount(QStringLiteral("other"), QStringLiteral("other pass"));
    // An empty platform here; takeOver decides whether the other account may take the device from
    // the first.
    const auto otherSignIn = [&](bool takeOver) {
        return calls.signIn(QStringLiteral("dev1"), QStringLiteral("other"), QString::number(other), {}, QStringLiteral("other pass"), QString(), takeOver);
    };
    // Without takeOver the refusal is recognised by isDeviceTaken; with it the other account signs
    // in.
    const ApiException taken = refusal(otherSignIn(false));
    EXPECT_TRUE(YorbiAccount::isDeviceTaken(taken));
    EXPECT_EQ(test::await(otherSignIn(true)).userId, other);

    // A 404 with needsSignUp yields the email to fill in; a non-string email yields an empty
    // string, and an unrelated refusal yields nothing.
    service.route("POST", QStringLiteral("/api/device/social"), FakeAnswer::json({{"needsSignUp", true}, {"email", "a@b.example"}}, 404));
    const ApiException noAccount = refusal(calls.socialSignIn(QStringLiteral("dev1"), QString(), QStringLiteral("google"), QStringLiteral("tok")));
    EXPECT_EQ(YorbiAccount::needsSignUp(noAccount), QStringLiteral("a@b.example"));
    service.route("POST", QStringLiteral("/api/device/social"), FakeAnswer::json({{"needsSignUp", true}, {"email", 3}}, 404));
    EXPECT_EQ(YorbiAccount::needsSignUp(refusal(calls.socialSignIn(QStringLiteral("dev1"), QString(), QStringLiteral("google"), QStringLiteral("tok")))), QString());
    EXPECT_EQ(YorbiAccount::needsSignUp(wrong), std::nullopt);

    // A 5-character password makes the fake refuse with 422; the same message serves as the detail
    // and as the password field's error.
    const ApiException tooShort = refusal(calls.registerAccount(QStringLiteral("dev3"), QString(), QStringLiteral("short"), QString(), QString(), QStringLiteral("new.one")));
    EXPECT_EQ(tooShort.status, 422);
    EXPECT_EQ(tooShort.detail(), QStringLiteral("Use at least 8 characters."));
    EXPECT_EQ(tooShort.fieldError(QStringLiteral("password")), QStringLiteral("Use at least 8 characters."));
    // This 422 body has only a detail, which the test reads straight from the body.
    service.route("POST", QStringLiteral("/api/device/register"), FakeAnswer::json({{"detail", "That e-mail address is in use."}}, 422));
    const ApiException explained = refusal(calls.registerAccount(QStringLiteral("dev3"), QString(), QStringLiteral("long enough"), QString(), QString(), QStringLiteral("x")));
    EXPECT_EQ(json::stringOr(explained.body, "detail"), QStringLiteral("That e-mail address is in use.")) << "the page shows the body's detail";

    // For this 503, detail() gives the text of the body's error key.
    service.route("POST", QStringLiteral("/api/device/signin"), FakeAnswer::json({{"error", "Down for a moment."}}, 503));
    const ApiException down = refusal(signIn(QStringLiteral("first pass")));
    EXPECT_EQ(down.status, 503);
    EXPECT_EQ(down.detail(), QStringLiteral("Down for a moment."));
}
