/*
 * Tests the lockout helpers and the take-over prompt. lockedOutUntil reads when a lockout ends
 * from a 429 refusal, lockoutWords turns milliseconds left into a sentence, and LockoutCountdown
 * ticks on the fake clock and calls its callback when the time is up. signInTakingOver runs an
 * attempt; on the exact device-taken refusal over a page still shown it asks through a dialog on
 * the navigator, then either retries with take-over set or fails with a still-registered refusal.
 */
#include "account_screen_fixture.h"

#include "tests/support/async.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/widgets/lockout_countdown.h"
#include "yorbi_account/ui/widgets/take_over_dialog.h"

#include <QLabel>
#include <QTest>

using namespace yorbi;
using namespace std::chrono_literals;

namespace {

// Builds a rate-limited refusal with a chosen status, body and header retry delay, so
// lockedOutUntil can be fed each combination without the network.
ApiException refusal(int status, Json body, std::optional<std::chrono::seconds> retryAfter = std::nullopt)
{
    ApiException error(ApiError::rateLimited, QStringLiteral("Too many requests just now."), status);
    error.body = std::move(body);
    error.retryAfter = retryAfter;
    return error;
}

class LockoutTest : public test::AccountStoresTest
{
};

class TakeOverTest : public test::AccountScreenTest
{
protected:
    // The home page stays under the dialog and is the context the take-over attempts wait on.
    TakeOverTest() { home = showPage(new QWidget); }

    QWidget *home = nullptr;
};

// The exact server message that marks a taken device; a change of letter case alone is not
// recognised, as a test below shows.
const QString deviceTaken = QStringLiteral("this device is registered to another user");

// Starts signInTakingOver as its own task for the QString attempts these tests use.
QCoro::Task<QString> runTakingOver(QPointer<QWidget> context, std::function<QCoro::Task<QString>(bool)> attempt)
{
    co_return co_await signInTakingOver<QString>(context, std::move(attempt));
}

} // namespace

TEST_F(LockoutTest, LockoutEndComesFromTheBodyThenTheHeaderThenSixtySeconds)
{
    const QDateTime now = clock.now();
    struct Case
    {
        const char *what;
        ApiException error;
        std::optional<qint64> secondsAhead;
    };
    // The body's seconds win over the header's (90 over 30); text "45" is read; the header serves
    // when the body has no number; with neither it is 60; zero means now. Without lockedOut true,
    // or with lockedOut as text, or with another status there is no lockout.
    const Case cases[] = {
        {"seconds in the body", refusal(429, {{"lockedOut", true}, {"retryAfterSeconds", 90}}, 30s), 90},
        {"seconds as text", refusal(429, {{"lockedOut", true}, {"retryAfterSeconds", "45"}}), 45},
        {"the header's seconds", refusal(429, {{"lockedOut", true}}, 30s), 30},
        {"a body value that is no number", refusal(429, {{"lockedOut", true}, {"retryAfterSeconds", "soon"}}, 20s), 20},
        {"neither", refusal(429, {{"lockedOut", true}}), 60},
        {"zero", refusal(429, {{"lockedOut", true}, {"retryAfterSeconds", 0}}), 0},
        {"a plain 429", refusal(429, {{"retryAfterSeconds", 90}}, 30s), std::nullopt},
        {"lockedOut as text", refusal(429, {{"lockedOut", "true"}}), std::nullopt},
        {"another status", refusal(401, {{"lockedOut", true}, {"retryAfterSeconds", 90}}), std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<QDateTime> end = lockedOutUntil(c.error);
        ASSERT_EQ(end.has_value(), c.secondsAhead.has_value()) << c.what;
        if (end) {
            // Seconds are measured from the fake clock's time taken before the loop, which the
            // loop does not move.
            EXPECT_EQ(now.secsTo(*end), *c.secondsAhead) << c.what;
        }
    }
    // An exception that is not an ApiException gives no lockout.
    EXPECT_EQ(lockedOutUntil(std::runtime_error("locked")), std::nullopt);
}

TEST_F(LockoutTest, WordsRoundTheTimeLeftUp)
{
    // Time left rounds up to whole units: 60 001 ms is just over a minute, so 2 minutes; 60 000 ms
    // is 1 minute; 59 500 ms rounds to 60 s and reads as 1 minute; 1 500 ms is 2 seconds; zero or
    // less means try again now.
    const std::pair<qint64, const char *> cases[] = {
        {90'000, "Too many wrong tries. Try again in 2 minutes."},
        {60'001, "Too many wrong tries. Try again in 2 minutes."},
        {60'000, "Too many wrong tries. Try again in 1 minute."},
        {59'500, "Too many wrong tries. Try again in 1 minute."},
        {59'000, "Too many wrong tries. Try again in 59 seconds."},
        {1'500, "Too many wrong tries. Try again in 2 seconds."},
        {1'000, "Too many wrong tries. Try again in 1 second."},
        {1, "Too many wrong tries. Try again in 1 second."},
        {0, "You can try again now."},
        {-5'000, "You can try again now."},
    };
    for (const auto &[ms, words] : cases)
        EXPECT_EQ(lockoutWords(ms), QString::fromUtf8(words)) << ms;
}

TEST_F(LockoutTest, CountdownTicksEverySecondAndEndsOnce)
{
    int done = 0;
    // With the end 90 s ahead: after 30 s, 60 s are left (1 minute); after 61 s, 29 s are left;
    // after 89 s the callback has not run; at 90 s it runs once, and later ticks do not call it
    // again.
    LockoutCountdown countdown(clock.now().addSecs(90), [&] { ++done; });
    EXPECT_EQ(countdown.words(), QStringLiteral("Too many wrong tries. Try again in 2 minutes."));
    clock.advance(30'000);
    EXPECT_EQ(countdown.words(), QStringLiteral("Too many wrong tries. Try again in 1 minute."));
    clock.advance(31'000);
    EXPECT_EQ(countdown.words(), QStringLiteral("Too many wrong tries. Try again in 29 seconds."));
    clock.advance(28'000);
    EXPECT_EQ(done, 0);
    clock.advance(1'000);
    EXPECT_EQ(done, 1);
    clock.advance(10'000);
    EXPECT_EQ(done, 1) << "the timer stopped";
}

TEST_F(LockoutTest, AnEndAlreadyPastEndsAtTheFirstTick)
{
    int done = 0;
    // With the end 3 s past, the words already say now, but the callback waits for the first
    // one-second tick.
    LockoutCountdown countdown(clock.now().addSecs(-3), [&] { ++done; });
    EXPECT_EQ(countdown.words(), QStringLiteral("You can try again now."));
    clock.advance(999);
    EXPECT_EQ(done, 0);
    clock.advance(1);
    EXPECT_EQ(done, 1);
}

TEST_F(LockoutTest, APageMayRemoveTheCountdownWhenItEnds)
{
    QPointer<LockoutCountdown> alive;
    // The callback deletes the countdown inside its own tick; the QPointer going null shows it was
    // deleted without harm.
    alive = new LockoutCountdown(clock.now().addSecs(1), [&] { delete alive.data(); });
    clock.advance(1'000);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(TakeOverTest, TakenDeviceIsAskedAboutOnceAndTakenOverOnYes)
{
    const qint64 first = endpoints.addAccount(QStringLiteral("first"), QStringLiteral("first pass"));
    const qint64 second = endpoints.addAccount(QStringLiteral("second"), QStringLiteral("second pass"));
    // Registers this device to the first account, so signing in as the second is refused as device
    // taken.
    earlierSignIn(first, QStringLiteral("first pass"));
    YorbiAccount &account = YorbiAccount::instance();
    std::function<QCoro::Task<DeviceAccount>(bool)> attempt = [&account, second](bool takeOver) {
        return account.signIn(QStringLiteral("second"), QString::number(second), QStringLiteral("second pass"), takeOver);
    };
    // The attempt runs with false first; the refusal brings up the dialog, and pressing Continue
    // reruns it with true.
    QCoro::Task<DeviceAccount> signingIn = signInTakingOver<DeviceAccount>(home, attempt);
    ASSERT_TRUE(test::processUntil([&] { return buttonOnTop(QStringLiteral("Continue logging in")); }));
    auto *title = topPage()->findChild<QLabel *>(QStringLiteral("dialogTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("This phone is registered to another account"));
    QTest::mouseClick(buttonOnTop(QStringLiteral("Continue logging in")), Qt::LeftButton);

    EXPECT_EQ(test::await(std::move(signingIn)).userId, second);
    const QList<Json> bodies = bodiesTo("POST", QStringLiteral("/api/device/signin"));
    ASSERT_EQ(bodies.size(), 3) << "the earlier sign-in, the refused one, the one taking over";
    // The refused attempt omits takeOver; the retry sends it as true.
    EXPECT_FALSE(bodies[1].contains("takeOver"));
    EXPECT_EQ(bodies[2]["takeOver"], true);
    EXPECT_TRUE(account.signedIn());
}

TEST_F(TakeOverTest, DecliningGivesTheStillRegisteredRefusal)
{
    int attempts = 0;
    // The co_return makes the lambda a coroutine, so its throw reaches the caller through the
    // task; counting calls shows Cancel never retries.
    std::function<QCoro::Task<QString>(bool)> attempt = [&](bool) -> QCoro::Task<QString> {
        ++attempts;
        throw ApiException(ApiError::refused, deviceTaken, 409);
        co_return QString();
    };
    QCoro::Task<QString> signingIn = runTakingOver(home, attempt);
    ASSERT_TRUE(test::processUntil([&] { return buttonOnTop(QStringLiteral("Cancel")); }));
    QTest::mouseClick(buttonOnTop(QStringLiteral("Cancel")), Qt::LeftButton);
    try {
        test::await(std::move(signingIn));
        FAIL() << "declining must fail";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.status, 409);
        EXPECT_EQ(error.kind, ApiError::refused);
        EXPECT_EQ(error.detail(), QStringLiteral("Not logged in: this phone is still registered to the other account."));
        EXPECT_TRUE(error.body.empty());
        EXPECT_TRUE(error.serverMessage.isEmpty());
        EXPECT_FALSE(YorbiAccount::isDeviceTaken(error));
    }
    EXPECT_EQ(attempts, 1);
}

TEST_F(TakeOverTest, OnlyTheExactRefusalOnAShownPageIsAskedAbout)
{
    struct Case
    {
        const char *what;
        ApiException error;
        bool pageGone;
    };
    // In each case, a capital letter, status 403, or the page closing during the attempt, the
    // original refusal goes back to the caller unchanged and no dialog appears.
    const Case cases[] = {
        {"one letter differs", ApiException(ApiError::refused, QStringLiteral("This device is registered to another user"), 409), false},
        {"another status", ApiException(ApiError::refused, deviceTaken, 403), false},
        {"the page closed meanwhile", ApiException(ApiError::refused, deviceTaken, 409), true},
    };
    for (const Case &c : cases) {
        auto *page = new QWidget;
        QPointer<QWidget> context = showPage(page);
        const ApiException thrown = c.error;
        std::function<QCoro::Task<QString>(bool)> attempt = [&, thrown](bool) -> QCoro::Task<QString> {
            // Popping here closes the context page before the refusal is thrown.
            if (c.pageGone)
                navigator.pop();
            throw thrown;
            co_return QString();
        };
        QCoro::Task<QString> signingIn = runTakingOver(context, attempt);
        settle();
        try {
            test::await(std::move(signingIn));
            ADD_FAILURE() << c.what;
        } catch (const ApiException &error) {
            EXPECT_EQ(error.detail(), thrown.detail()) << c.what;
            EXPECT_EQ(error.status, thrown.status) << c.what;
        }
        EXPECT_FALSE(buttonOnTop(QStringLiteral("Continue logging in"))) << c.what;
        // The page is popped here only when the attempt did not pop it, so home is the only route
        // left between cases.
        if (!c.pageGone)
            navigator.pop();
        settle();
    }
}

TEST_F(TakeOverTest, AFailureAfterTakingOverIsNotAskedAboutAgain)
{
    QList<bool> flags;
    // Records each takeOver flag; a refusal after taking over goes back to the caller without a
    // second prompt.
    std::function<QCoro::Task<QString>(bool)> attempt = [&](bool takeOver) -> QCoro::Task<QString> {
        flags.append(takeOver);
        throw ApiException(ApiError::refused, deviceTaken, 409);
        co_return QString();
    };
    QCoro::Task<QString> signingIn = runTakingOver(home, attempt);
    ASSERT_TRUE(test::processUntil([&] { return buttonOnTop(QStringLiteral("Continue logging in")); }));
    QTest::mouseClick(buttonOnTop(QStringLiteral("Continue logging in")), Qt::LeftButton);
    EXPECT_THROW(test::await(std::move(signingIn)), ApiException);
    EXPECT_EQ(flags, (QList<bool>{false, true}));
    EXPECT_FALSE(buttonOnTop(QStringLiteral("Continue logging in")));
}
