/*
 * Drives SignInPage on the navigator shown on screen against the fake account endpoints: details
 * refused before any request, several passwords asked for one at a time on a new device, a lockout
 * counting down, a declined take-over, and the practice mode that only checks a login. open()
 * pushes a page and keeps its route result, fill() and press() type and submit, and the tests then
 * read the page's fields, labels and errors, the recorded requests and the account's state. The
 * fake clock drives countdowns, and the fake service can fail or hold calls.
 */
#include "account_screen_fixture.h"

#include "tests/support/async.h"
#include "toolkit/page_route.h"
#include "yorbi_account/services/login_practice.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/quenta_passwords_page.h"
#include "yorbi_account/ui/recover_page.h"
#include "yorbi_account/ui/sign_in_page.h"
#include "yorbi_account/ui/widgets/lockout_countdown.h"
#include "yorbi_ui/notification_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace yorbi;
using yorbi::test::Fault;
using Practised = SignInPage::Practised;

namespace {

// The error for a blank required field, which tells a refusal on the page apart from one sent back
// by the service.
const QString bothGoHere = QStringLiteral("Your login number and your login handle: both go here.");

class SignInPageTest : public test::AccountScreenTest
{
protected:
    // A plain page underneath, so popping the sign-in page leaves one route.
    SignInPageTest() { showPage(new QWidget); }

    YorbiAccount &account() { return YorbiAccount::instance(); }

    // The page pushed as the welcome screen and the profile menu push it.
    SignInPage *open(bool practice = false)
    {
        // page is a QPointer so tests can see when the page is deleted.
        page = new SignInPage(practice);
        // The push's task resolves with what the page closes with; closedWith awaits it.
        result.emplace(navigator.push(std::make_unique<toolkit::PageRoute>([p = page.data()] { return p; })));
        settle();
        return page;
    }

    void type(QLineEdit *field, const QString &text)
    {
        // Clearing first makes typing replace the text, and keyClicks sends real key events so the
        // page's edit handlers run.
        field->clear();
        QTest::keyClicks(field, text);
    }

    void fill(const QString &number, const QString &handle, const QString &password)
    {
        type(page->numberField(), number);
        type(page->handleField(), handle);
        type(page->passwordField(), password);
    }

    // Presses the main button and waits until the page is idle again (or gone).
    void press()
    {
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        // Waits on the fake clock until the call ends or the page is gone; the null check comes
        // first so a deleted page is never used.
        ASSERT_TRUE(advanceUntil([&] { return !page || !page->isWorking(); }));
        settle();
    }

    // The page's route result once it has closed.
    QVariant closedWith()
    {
        EXPECT_TRUE(result);
        // Awaiting moves the task out, so each opened page's result can be awaited once.
        return test::await(std::move(*result));
    }

    int signInRequests() const { return int(service.requestsTo("POST", QStringLiteral("/api/device/signin")).size()); }

    // An account asking for `count` passwords on a device new to it.
    qint64 accountWithPasswords(const QStringList &passwords)
    {
        // The first password is the account's own; each further one gets an id of userId*10 plus
        // its index, so user 3's second password gets 31. newDevicePasswords is set to the total,
        // so a new device needs them all.
        const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), passwords.first());
        for (const QString &more : passwords.mid(1))
            endpoints.account(userId).passwords.append({userId * 10 + passwords.indexOf(more), more, QString(), QDateTime::currentDateTimeUtc()});
        endpoints.account(userId).newDevicePasswords = int(passwords.size());
        return userId;
    }

    QPointer<SignInPage> page;
    std::optional<QCoro::Task<QVariant>> result;
};

} // namespace

TEST_F(SignInPageTest, MissingDetailsAreRefusedHereAndAnEmptyNumberOnlyInPractice)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    struct Case
    {
        bool practice;
        QString number;
        QString handle;
        bool refusedHere;
    };
    // Outside practice a blank handle is refused on the page, while an empty number is sent and
    // the service refuses it; in practice an empty number or an empty handle is refused on the
    // page.
    const Case cases[] = {
        {false, QString::number(userId), QStringLiteral("   "), true},
        {false, QString(), QStringLiteral("sunny"), false},
        {true, QString(), QStringLiteral("sunny"), true},
        {true, QString::number(userId), QString(), true},
    };
    for (const Case &c : cases) {
        service.clearRequests();
        open(c.practice);
        fill(c.number, c.handle, QStringLiteral("first pass"));
        press();
        // Requests were cleared before opening, so any request now was sent by this press.
        const bool sent = !service.requests().isEmpty();
        EXPECT_EQ(sent, !c.refusedHere) << c.practice << c.number.toStdString() << c.handle.toStdString();
        if (c.refusedHere)
            EXPECT_EQ(page->error(), bothGoHere);
        else
            EXPECT_EQ(page->error(), QStringLiteral("wrong login or password"));
        EXPECT_TRUE(page->errorLine()->isVisible());
        // No password is kept after either kind of refusal.
        EXPECT_TRUE(page->typed().isEmpty());
        navigator.pop();
        settle();
    }
}

TEST_F(SignInPageTest, ThreePasswordsAreAskedForOneAfterTheOtherAndKeptAsTyped)
{
    const qint64 userId = accountWithPasswords({QStringLiteral("first pass"), QStringLiteral(" second "), QStringLiteral("third pass")});
    open();
    EXPECT_EQ(page->passwordLabel()->text(), QStringLiteral("Password"));
    EXPECT_EQ(page->passwordHelp()->text(), QStringLiteral("Your backup password works here too."));
    EXPECT_EQ(page->mainButton()->text(), QStringLiteral("Log in"));
    // Padded number and handle; the body checked at the end shows both trimmed.
    fill(QStringLiteral(" %1 ").arg(userId), QStringLiteral("sunny "), QStringLiteral("first pass"));
    // Return in the password field submits like the main button.
    QTest::keyClick(page->passwordField(), Qt::Key_Return);
    ASSERT_TRUE(advanceUntil([&] { return !page->isWorking(); }));

    // The refusal reports 3 needed and 1 given, so the page keeps the first password and asks for
    // number 2.
    EXPECT_EQ(page->needed(), 3);
    EXPECT_EQ(page->typed(), QStringList{QStringLiteral("first pass")});
    EXPECT_EQ(page->passwordLabel()->text(), QStringLiteral("Password 2 of 3"));
    EXPECT_EQ(page->passwordHelp()->text(), QStringLiteral("This device is new to your account: another of your Quenta passwords."));
    EXPECT_EQ(page->mainButton()->text(), QStringLiteral("Next"));
    EXPECT_TRUE(page->passwordField()->text().isEmpty());
    EXPECT_EQ(page->error(), QStringLiteral("This account asks for 3 passwords on a new device."));

    // A wrong second password: the service says one was right, so the first is kept.
    type(page->passwordField(), QStringLiteral("not it"));
    press();
    EXPECT_EQ(page->typed(), QStringList{QStringLiteral("first pass")});
    EXPECT_EQ(page->passwordLabel()->text(), QStringLiteral("Password 2 of 3"));
    EXPECT_EQ(page->error(), QStringLiteral("Password 2 is not one of this account's passwords."));

    type(page->passwordField(), QStringLiteral(" second "));
    press();
    EXPECT_EQ(page->typed(), (QStringList{QStringLiteral("first pass"), QStringLiteral(" second ")})) << "untrimmed";
    EXPECT_EQ(page->passwordLabel()->text(), QStringLiteral("Password 3 of 3"));
    EXPECT_EQ(page->mainButton()->text(), QStringLiteral("Log in"));

    type(page->passwordField(), QStringLiteral("third pass"));
    press();
    // A real sign-in closes the route with true.
    EXPECT_EQ(closedWith(), QVariant(true));
    EXPECT_TRUE(account().signedIn());
    EXPECT_EQ(account().device()->userId, userId);
    const Json body = bodiesTo("POST", QStringLiteral("/api/device/signin")).last();
    EXPECT_EQ(body["loginNumber"], json::toStd(QString::number(userId)));
    EXPECT_EQ(body["loginHandle"], "sunny");
    EXPECT_EQ(body["password"], "first pass");
    // The first password goes as password and the rest, untrimmed, as morePasswords; the first
    // request carried no morePasswords.
    EXPECT_EQ(body["morePasswords"], Json::array({" second ", "third pass"}));
    EXPECT_FALSE(bodiesTo("POST", QStringLiteral("/api/device/signin")).first().contains("morePasswords"));
    EXPECT_EQ(NotificationBar::lastLogged(), QStringLiteral("Logged in"));
}

TEST_F(SignInPageTest, ANetworkFailureDropsOnlyThePasswordJustSent)
{
    const qint64 userId = accountWithPasswords({QStringLiteral("first pass"), QStringLiteral("second pass")});
    open();
    fill(QString::number(userId), QStringLiteral("sunny"), QStringLiteral("first pass"));
    press();
    ASSERT_EQ(page->typed(), QStringList{QStringLiteral("first pass")});

    // The second password is sent while the service fails, and only that one is dropped.
    service.setFault("POST", QStringLiteral("/api/device/signin"), Fault::serverError(503));
    type(page->passwordField(), QStringLiteral("second pass"));
    press();
    EXPECT_EQ(page->typed(), QStringList{QStringLiteral("first pass")});
    EXPECT_EQ(page->needed(), 2);
    EXPECT_EQ(page->passwordLabel()->text(), QStringLiteral("Password 2 of 2"));
    ASSERT_TRUE(page->error());
    EXPECT_FALSE(page->error()->isEmpty());

    service.clearFaults();
    // Pressing again resends the password still in the field.
    press();
    EXPECT_EQ(closedWith(), QVariant(true)) << "the same password sent again";
}

TEST_F(SignInPageTest, EditingTheHandleOrNumberStartsAgainAtOnePassword)
{
    const qint64 userId = accountWithPasswords({QStringLiteral("first pass"), QStringLiteral("second pass")});
    for (bool editNumber : {false, true}) {
        open();
        fill(QString::number(userId), QStringLiteral("sunny"), QStringLiteral("first pass"));
        press();
        ASSERT_EQ(page->passwordLabel()->text(), QStringLiteral("Password 2 of 2"));
        // One backspace in either field counts as an edit, which discards the typed passwords and
        // goes back to asking for one.
        QTest::keyClick(editNumber ? page->numberField() : page->handleField(), Qt::Key_Backspace);
        EXPECT_TRUE(page->typed().isEmpty());
        EXPECT_EQ(page->needed(), 1);
        EXPECT_EQ(page->passwordLabel()->text(), QStringLiteral("Password"));
        EXPECT_EQ(page->mainButton()->text(), QStringLiteral("Log in"));
        navigator.pop();
        settle();
    }
}

TEST_F(SignInPageTest, ALockoutCountsDownInPlaceOfTheErrorAndHoldsTheButton)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    // The fake answers 429 with 90 s in the body.
    endpoints.account(userId).lockedOutSeconds = 90;
    open();
    fill(QString::number(userId), QStringLiteral("sunny"), QStringLiteral("first pass"));
    press();
    ASSERT_TRUE(page->lockoutCountdown());
    EXPECT_EQ(page->lockoutCountdown()->words(), QStringLiteral("Too many wrong tries. Try again in 2 minutes."));
    EXPECT_FALSE(page->error());
    EXPECT_FALSE(page->errorLine()->isVisible());
    EXPECT_FALSE(page->mainButton()->isEnabled());
    EXPECT_TRUE(page->passwordField()->isEnabled()) << "the fields stay editable";

    // Return while locked sends nothing, so one request stays recorded.
    QTest::keyClick(page->passwordField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(signInRequests(), 1) << "submitting does nothing while locked";

    // After 89 s the button is still held; at 90 s the countdown ends, the lock is cleared and the
    // countdown removed.
    clock.advance(89'000);
    settle();
    EXPECT_FALSE(page->mainButton()->isEnabled());
    clock.advance(1'000);
    settle();
    EXPECT_FALSE(page->lockedUntil());
    EXPECT_TRUE(page->mainButton()->isEnabled());
    EXPECT_FALSE(page->lockoutCountdown());
}

TEST_F(SignInPageTest, DecliningTheTakeOverKeepsThePageOpenAtOnePassword)
{
    const qint64 first = endpoints.addAccount(QStringLiteral("first"), QStringLiteral("first pass"));
    const qint64 second = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("second pass"));
    // The device is registered to first, so signing in as the sunny account is refused as device
    // taken.
    earlierSignIn(first, QStringLiteral("first pass"));
    open();
    fill(QString::number(second), QStringLiteral("sunny"), QStringLiteral("second pass"));
    QTest::mouseClick(page->mainButton(), Qt::LeftButton);
    ASSERT_TRUE(test::processUntil([&] { return buttonOnTop(QStringLiteral("Continue logging in")); }));
    // While the dialog is up the page is still working on the sign-in.
    EXPECT_TRUE(page->isWorking());
    QTest::mouseClick(buttonOnTop(QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(test::processUntil([&] { return !page->isWorking(); }));

    EXPECT_EQ(page->error(), QStringLiteral("Not logged in: this phone is still registered to the other account."));
    EXPECT_TRUE(page->typed().isEmpty());
    EXPECT_EQ(page->needed(), 1);
    EXPECT_EQ(topPage(), page.data());
    EXPECT_EQ(signInRequests(), 2) << "asked once, never sent with the take-over";
    EXPECT_FALSE(account().signedIn());
}

TEST_F(SignInPageTest, ARightPracticeChecksWithoutLoggingInAndClosesAfterTenSeconds)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    // Signing in first gives a signed-in device whose token must survive the practice.
    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    const DeviceAccount before = *account().device();
    open(true);
    EXPECT_EQ(page->mainButton()->text(), QStringLiteral("Check it"));
    // Practice shows no forgot-password button.
    EXPECT_FALSE(page->forgotButton());
    fill(QString::number(userId), QStringLiteral("sunny"), QStringLiteral("first pass"));
    press();

    EXPECT_EQ(page->practised(), Practised::works);
    EXPECT_EQ(page->verdictLine()->text(), QStringLiteral("You've got it: that would log you in."));
    EXPECT_TRUE(LoginPractice::passed().value());
    // A right practice starts a 10 s countdown on the continue button: after 9 s it reads 1, and
    // at 10 s the page closes with no result.
    EXPECT_EQ(page->continueButton()->text(), QStringLiteral("Continue (10)"));
    EXPECT_FALSE(page->mainButton()->isVisible());
    clock.advance(9'000);
    EXPECT_EQ(page->continueButton()->text(), QStringLiteral("Continue (1)"));
    clock.advance(1'000);
    EXPECT_FALSE(closedWith().isValid()) << "no result in practice";
    ASSERT_TRUE(account().signedIn());
    EXPECT_EQ(account().device()->deviceToken, before.deviceToken) << "nothing logged in or out";
    // Only the earlier real sign-in reached the sign-in endpoint; the practice used its own.
    EXPECT_EQ(signInRequests(), 1);
}

TEST_F(SignInPageTest, PracticeVerdictsAndTryAgain)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    endpoints.addAccount(QStringLiteral("other"), QStringLiteral("other pass"));
    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    open(true);
    // A wrong password on the account's own handle gives wrongPassword; another account's right
    // login gives otherAccount. Neither starts a countdown.
    const std::tuple<QString, QString, Practised, QString> cases[] = {
        {QStringLiteral("sunny"), QStringLiteral("wrong"), Practised::wrongPassword, QStringLiteral("That's not the right password.")},
        {QStringLiteral("other"), QStringLiteral("other pass"), Practised::otherAccount, QStringLiteral("That's a different account.")},
    };
    for (const auto &[handle, password, verdict, words] : cases) {
        fill(QString::number(userId), handle, password);
        press();
        EXPECT_EQ(page->practised(), verdict);
        EXPECT_EQ(page->verdictLine()->text(), words);
        EXPECT_EQ(page->secondsLeft(), 0);
        EXPECT_TRUE(page->mainButton()->isVisible());
        // Try again clears the verdict and all three fields, ready for the next case.
        QTest::mouseClick(page->tryAgainButton(), Qt::LeftButton);
        EXPECT_FALSE(page->practised());
        EXPECT_TRUE(page->numberField()->text().isEmpty());
        EXPECT_TRUE(page->handleField()->text().isEmpty());
        EXPECT_TRUE(page->passwordField()->text().isEmpty());
    }
    // A failed practice leaves LoginPractice not passed.
    EXPECT_FALSE(LoginPractice::passed().value());
}

TEST_F(SignInPageTest, AddingAPasswordAfterPracticeStopsTheCountdown)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    open(true);
    fill(QString::number(userId), QStringLiteral("sunny"), QStringLiteral("first pass"));
    press();
    // Opening the password page from the verdict stops the countdown, so the continue button loses
    // its seconds and the page stays past 20 s.
    QTest::mouseClick(page->addPasswordButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(qobject_cast<QuentaPasswordsPage *>(topPage()));
    EXPECT_EQ(page->secondsLeft(), 0);
    EXPECT_EQ(page->continueButton()->text(), QStringLiteral("Continue"));
    clock.advance(20'000);
    settle();
    EXPECT_TRUE(page) << "the page no longer closes itself";
    navigator.pop();
    settle();
    // Continue after coming back closes the page, still with no result.
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    EXPECT_FALSE(closedWith().isValid());
}

TEST_F(SignInPageTest, LeavingWhileACallRunsShowsNothing)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    // The page may still linger after its route left, or be gone when the answer comes.
    for (bool practice : {false, true}) {
        for (bool deleted : {false, true}) {
            // Holds the call the page will send: the right password in practice, otherwise a wrong
            // one that would show an error when answered.
            service.setFault("POST", practice ? QStringLiteral("/api/user/practice-login") : QStringLiteral("/api/device/signin"), Fault::hang());
            open(practice);
            fill(QString::number(userId), QStringLiteral("sunny"), practice ? QStringLiteral("first pass") : QStringLiteral("wrong"));
            QTest::mouseClick(page->mainButton(), Qt::LeftButton);
            // Once the request is held the page is busy, with its button and fields disabled.
            ASSERT_TRUE(test::processUntil([&] { return service.heldCount() == 1; }));
            EXPECT_FALSE(page->mainButton()->isEnabled());
            EXPECT_FALSE(page->handleField()->isEnabled());
            navigator.pop();
            settle();
            if (deleted) {
                ASSERT_TRUE(test::processUntil([&] {
                    // Runs pending deferred deletes until the popped page is destroyed, before the
                    // held answer comes back.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return page.isNull();
                }));
            }
            service.clearFaults();
            // The notice before the answer, so a late "Logged in" or error notice would show as a
            // change.
            const std::optional<QString> lastNotice = NotificationBar::lastLogged();
            service.releaseHeld();
            ASSERT_TRUE(test::processUntil([&] { return service.heldCount() == 0; }));
            // Ten rounds of settle let any work chained after the answer run.
            for (int turn = 0; turn < 10; ++turn)
                settle();
            EXPECT_EQ(NotificationBar::lastLogged(), lastNotice);
            EXPECT_EQ(navigator.routes().size(), 1);
            if (page) {
                EXPECT_FALSE(page->error()) << "nothing shown on a page that left";
                EXPECT_FALSE(page->practised());
            }
            // Past the practice's 10 s countdown; a late right verdict must not start it and close
            // the home page.
            clock.advance(20'000);
            settle();
            EXPECT_EQ(navigator.routes().size(), 1) << "a late verdict closes nothing";
        }
    }
}

TEST_F(SignInPageTest, ForgottenPasswordOpensTheRecoveryPage)
{
    // Outside practice the page has a forgot button, which pushes RecoverPage.
    open();
    QTest::mouseClick(page->forgotButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(qobject_cast<RecoverPage *>(topPage()));
}
