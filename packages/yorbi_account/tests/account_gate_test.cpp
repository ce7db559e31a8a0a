/*
 * Tests the account gate, a navigator home page with three faces: loading while the account
 * restores itself, welcome when no one is signed in, and a child widget built by a factory once
 * someone is signed in. Each test seeds accounts in the fake endpoints, may store a record as an
 * earlier run would, shows the gate and drives events until the face settles. The static open flag
 * is checked separately, since it changes only after the event that caused it, and only once for a
 * burst of notices.
 */
#include "account_screen_fixture.h"

#include "tests/support/async.h"
#include "toolkit/page_route.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/account_gate.h"
#include "yorbi_account/ui/sign_in_page.h"
#include "yorbi_account/ui/sign_up_page.h"
#include "yorbi_account/ui/welcome_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace yorbi;
using yorbi::test::Fault;
using Face = YorbiAccountGate::Face;

namespace {

class AccountGateTest : public test::AccountScreenTest
{
protected:
    YorbiAccount &account() { return YorbiAccount::instance(); }

    // The gate as the shell makes it, the navigator's home page.
    YorbiAccountGate *showGate()
    {
        // The factory counts its calls in childrenBuilt, so tests can assert how many children the
        // gate made across sign-ins, log-outs and repeated notices.
        gate = new YorbiAccountGate(
            [this] {
                ++childrenBuilt;
                return new QLabel(QStringLiteral("home"));
            },
            QStringLiteral("Yorbi Contacts"), YorbiGlyph::material(0xE0BA),
            QStringLiteral("Your Yorbi account brings your Yorbi friends here, with your phone's contacts."));
        pushPage(gate);
        return gate;
    }

    // A member whose stored key signs this device in by itself; the sign-in hangs until released.
    qint64 storeKeyAndHoldItsSignIn()
    {
        const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
        // Stores the user key with an empty device token and device id 7, so restoring the account
        // has to go through a key sign-in.
        storeRecord({userId, 7, QString(), endpoints.account(userId).userKey});
        // Hanging the key sign-in keeps ensure running until the test calls releaseHeld.
        service.setFault("POST", QStringLiteral("/api/device/keysignin"), Fault::hang());
        return userId;
    }

    // A QPointer becomes null if the gate is deleted, so checks do not touch a destroyed widget.
    QPointer<YorbiAccountGate> gate;
    int childrenBuilt = 0;
};

} // namespace

TEST_F(AccountGateTest, LoadingStaysUntilTheSelfSignInEndsThenTheChildShows)
{
    storeKeyAndHoldItsSignIn();
    showGate();
    // Waits until the held request has reached the service, then settles 20 more times to show
    // that the loading face does not give way to the welcome face while ensure waits.
    ASSERT_TRUE(test::processUntil([&] { return service.heldCount() == 1; }));
    for (int turn = 0; turn < 20; ++turn)
        settle();
    EXPECT_EQ(gate->face(), Face::loading) << "never the welcome page while ensure runs";
    EXPECT_FALSE(YorbiAccountGate::open().value());

    service.releaseHeld();
    ASSERT_TRUE(test::processUntil([&] { return gate->face() == Face::signedIn; }));
    EXPECT_EQ(childrenBuilt, 1);
    ASSERT_TRUE(gate->signedInChild());
    EXPECT_TRUE(gate->signedInChild()->isVisible());
    // The open flag follows the face only after a later event, so it needs its own wait.
    ASSERT_TRUE(test::processUntil([] { return YorbiAccountGate::open().value(); }));
}

TEST_F(AccountGateTest, RefusedSelfSignInEndsOnTheWelcomePage)
{
    storeKeyAndHoldItsSignIn();
    // Drops the hang set by the helper so that the key sign-in is answered with 401. Unlike
    // processUntil, advanceUntil also moves the fake clock.
    service.clearFaults();
    service.setFault("POST", QStringLiteral("/api/device/keysignin"), Fault::serverError(401));
    showGate();
    EXPECT_EQ(gate->face(), Face::loading);
    ASSERT_TRUE(advanceUntil([&] { return gate->face() != Face::loading; }));
    EXPECT_EQ(gate->face(), Face::welcome);
    EXPECT_TRUE(gate->welcome()->isVisible());
    EXPECT_EQ(childrenBuilt, 0);
}

TEST_F(AccountGateTest, StoredTokenShowsTheChildWithoutTheWelcomePageBetween)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    storeRecord(earlierSignIn(userId, QStringLiteral("first pass")));
    QList<Face> faces;
    showGate();
    faces.append(gate->face());
    // Records the face on every account notice after the gate is shown, so any pass through the
    // welcome face would show up in faces.
    QObject::connect(&account(), &ChangeNotifier::changed, gate, [&] { faces.append(gate->face()); });
    // Awaiting ensure again must hand back the record the account already holds, with the same
    // device token.
    const std::optional<DeviceAccount> restored = test::await(account().ensure());
    settle();
    ASSERT_TRUE(restored);
    ASSERT_TRUE(account().device());
    EXPECT_EQ(account().device()->deviceToken, restored->deviceToken) << "waiting for the account leaves it as it was";
    EXPECT_FALSE(restored->deviceToken.isEmpty());
    EXPECT_FALSE(faces.contains(Face::welcome));
    EXPECT_EQ(gate->face(), Face::signedIn);
    EXPECT_EQ(childrenBuilt, 1) << "one child however often the account notifies";
}

TEST_F(AccountGateTest, OwnersRefusalShowsInRedAndKeepsSignUpShut)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    const DeviceAccount earlier = earlierSignIn(userId, QStringLiteral("first pass"));
    // Marks the device created by the earlier sign-in as logged out by its owner, so the key
    // sign-in from the stored record is refused for that reason.
    endpoints.devices().last().loggedOutByOwner = true;
    storeRecord({userId, earlier.deviceId, QString(), endpoints.account(userId).userKey});
    showGate();
    ASSERT_TRUE(test::processUntil([&] { return gate->face() == Face::welcome; }));

    WelcomeScreen *welcome = gate->welcome();
    EXPECT_TRUE(welcome->refusalLine()->isVisible());
    EXPECT_EQ(welcome->refusalLine()->text(), QStringLiteral("This phone was logged out by the account's owner."));
    EXPECT_FALSE(welcome->signUpButton()->isEnabled());
    QTest::mouseClick(welcome->signUpButton(), Qt::LeftButton);
    settle();
    // The gate still being the top page proves the click pushed nothing.
    EXPECT_EQ(topPage(), gate.data()) << "a disabled Sign up opens nothing";

    ASSERT_TRUE(welcome->logInButton()->isEnabled());
    QTest::mouseClick(welcome->logInButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(qobject_cast<SignInPage *>(topPage()));
}

TEST_F(AccountGateTest, WelcomeButtonsOpenTheirPagesAndNoRefusalShows)
{
    showGate();
    ASSERT_TRUE(test::processUntil([&] { return gate->face() == Face::welcome; }));
    EXPECT_FALSE(gate->welcome()->refusalLine()->isVisible());
    ASSERT_TRUE(gate->welcome()->signUpButton()->isEnabled());
    QTest::mouseClick(gate->welcome()->signUpButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(qobject_cast<SignUpPage *>(topPage()));
}

TEST_F(AccountGateTest, LogOutBringsBackTheWelcomePageAndTheNextSignInGetsAFreshChild)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    showGate();
    ASSERT_TRUE(test::processUntil([&] { return gate->face() == Face::welcome; }));

    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    ASSERT_EQ(gate->face(), Face::signedIn);
    QPointer<QWidget> firstChild = gate->signedInChild();

    test::await(account().logOut());
    EXPECT_EQ(gate->face(), Face::welcome) << "not the loading page again";
    ASSERT_TRUE(test::processUntil([&] {
        // Flushing deferred deletes lets a child released through deferred deletion really be
        // destroyed, which is when the QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return firstChild.isNull();
    })) << "the session's child is deleted";

    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    EXPECT_EQ(gate->face(), Face::signedIn);
    // Two factory calls, one for each sign-in: the first session's child is not reused.
    EXPECT_EQ(childrenBuilt, 2);
}

TEST_F(AccountGateTest, AnotherMemberSigningInGetsAChildOfTheirOwn)
{
    const qint64 first = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    const qint64 second = endpoints.addAccount(QStringLiteral("other"), QStringLiteral("other pass"));
    showGate();
    test::await(account().signIn(QStringLiteral("sunny"), QString::number(first), QStringLiteral("first pass"), false));
    QPointer<QWidget> firstChild = gate->signedInChild();
    test::await(account().signIn(QStringLiteral("other"), QString::number(second), QStringLiteral("other pass"), true));
    EXPECT_EQ(gate->face(), Face::signedIn);
    EXPECT_EQ(childrenBuilt, 2);
    // The second member's child is a new widget, not the first member's.
    EXPECT_NE(gate->signedInChild(), firstChild.data());
}

TEST_F(AccountGateTest, OpenChangesOnceAfterTheEventToTheLastWantedValue)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    showGate();
    ASSERT_TRUE(test::processUntil([&] { return gate->face() == Face::welcome; }));
    // Counts every change emitted by the static open notifier from here on.
    QSignalSpy flips(&YorbiAccountGate::open(), &ChangeNotifier::changed);

    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    ASSERT_TRUE(test::processUntil([] { return YorbiAccountGate::open().value(); }));
    settle();
    EXPECT_EQ(flips.count(), 1);

    // A burst of notices within one event: one change, after the event.
    flips.clear();
    // Logs out and emits two extra notices within the same event. open still reads true until
    // settle lets the queued update run, and then it flips exactly once.
    account().logOut(true, false);
    Q_EMIT account().changed();
    Q_EMIT account().changed();
    EXPECT_TRUE(YorbiAccountGate::open().value()) << "not changed while the event runs";
    settle();
    EXPECT_FALSE(YorbiAccountGate::open().value());
    EXPECT_EQ(flips.count(), 1);

    // Notices that want what the flag holds schedule nothing.
    flips.clear();
    // The flag already holds false and the account is still signed out, so three notices that want
    // false queue no change.
    for (int i = 0; i < 3; ++i)
        Q_EMIT account().changed();
    settle();
    EXPECT_EQ(flips.count(), 0);
}

TEST_F(AccountGateTest, LoggingInFromTheWelcomePageShowsTheChildAndClosesThePage)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    showGate();
    ASSERT_TRUE(test::processUntil([&] { return gate->face() == Face::welcome; }));
    QTest::mouseClick(gate->welcome()->logInButton(), Qt::LeftButton);
    settle();
    auto *page = qobject_cast<SignInPage *>(topPage());
    ASSERT_TRUE(page);
    // A sign-in page opened from the welcome face is not in practice mode.
    EXPECT_FALSE(page->isPractice());
    QTest::keyClicks(page->numberField(), QString::number(userId));
    QTest::keyClicks(page->handleField(), QStringLiteral("sunny"));
    QTest::keyClicks(page->passwordField(), QStringLiteral("first pass"));
    // Return in the password field submits the form. A successful sign-in pops the page and leaves
    // the gate on top.
    QTest::keyClick(page->passwordField(), Qt::Key_Return);
    ASSERT_TRUE(test::processUntil([&] { return topPage() == gate.data(); }));
    EXPECT_EQ(gate->face(), Face::signedIn);
    EXPECT_EQ(childrenBuilt, 1);
}
