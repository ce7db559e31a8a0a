/*
 * Tests the account notices shown in the notification bar. One is a suspension banner that shows
 * at most once per ten minutes and carries a Log out button only while someone is signed in. The
 * other is a notice shown once when the secure store cannot remember the sign-in. A navigator
 * bound to the shared navigator key is shown only when a test needs banners; without it, no notice
 * appears.
 */
#include "account_fixture.h"

#include "tests/support/async.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay.h"
#include "toolkit/page_route.h"
#include "yorbi_account/services/account_notices.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_ui/nav_buttons.h"
#include "yorbi_ui/notification_bar.h"

#include <QAbstractButton>

using namespace yorbi;
using namespace std::chrono_literals;

namespace {

class AccountNoticesTest : public test::AccountServiceTest
{
protected:
    // The application's navigator, as the root view holds it.
    void showApplication()
    {
        // Until the navigator is bound to this key and shown, a notice has nowhere to appear,
        // which the first check of the suspension test relies on.
        navigator.setKey(&NavHistory::navigatorKey());
        navigator.resize(800, 600);
        navigator.show();
        navigator.push(std::make_unique<toolkit::PageRoute>([] { return new QWidget; }));
        QCoreApplication::processEvents();
    }

    // Sends one signed-in request; the suspended account's answer reaches the hook.
    void askWhileSuspended()
    {
        // The suspended answer makes hasPasswords throw ApiException. runDue then fires the work
        // queued on the fake clock, such as showing the banner.
        EXPECT_THROW(test::await(YorbiAccount::instance().hasPasswords()), ApiException);
        clock.runDue();
        QCoreApplication::processEvents();
    }

    QAbstractButton *bannerButton(const QString &label) const
    {
        // Searches the buttons of every overlay entry for the label, and returns null when no
        // banner carries it.
        for (toolkit::OverlayEntry *entry : navigator.overlay().entries()) {
            for (QAbstractButton *button : entry->findChildren<QAbstractButton *>()) {
                if (button->text() == label)
                    return button;
            }
        }
        return nullptr;
    }

    toolkit::Navigator navigator;
};

const QString suspendedDetail = QStringLiteral("Your account is suspended until Yorbi's moderators lift it for breaking Yorbi's rules: spam");

} // namespace

TEST_F(AccountNoticesTest, SuspensionNoticeShowsAtMostEveryTenMinutesWithALogOutAction)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    YorbiAccount &account = YorbiAccount::instance();
    test::await(account.load().task());
    test::await(account.signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    endpoints.account(userId).suspended = true;

    askWhileSuspended();
    EXPECT_FALSE(NotificationBar::showing(suspendedDetail)) << "no navigator yet: nothing shown, nothing recorded";

    showApplication();
    askWhileSuspended();
    EXPECT_TRUE(NotificationBar::showing(suspendedDetail));
    clock.advance(60s);
    EXPECT_TRUE(NotificationBar::showing(suspendedDetail)) << "sticky";
    ASSERT_TRUE(bannerButton(QStringLiteral("Log out")));

    NotificationBar::hide(suspendedDetail);
    // Hiding the banner and then waiting 4 more minutes makes 5 minutes since the first showing,
    // counting the 60 s above. That is inside the ten-minute window, so nothing shows. 6 more
    // minutes make 11, and the banner shows again.
    clock.advance(4min);
    askWhileSuspended();
    EXPECT_FALSE(NotificationBar::showing(suspendedDetail)) << "5 minutes after the first";

    clock.advance(6min);
    askWhileSuspended();
    EXPECT_TRUE(NotificationBar::showing(suspendedDetail)) << "11 minutes after the first";

    bannerButton(QStringLiteral("Log out"))->click();
    // The button logs out: the device is cleared and exactly one logout request reaches the
    // service.
    ASSERT_TRUE(test::processUntil([&] { return !account.device() && service.requestsTo("POST", QStringLiteral("/api/device/logout")).size() == 1; }));
}

TEST_F(AccountNoticesTest, SuspendedWhileSignedOutHasNoLogOutAction)
{
    showApplication();
    // With an empty second argument, the banner shows without a Log out button.
    EXPECT_TRUE(AccountNotices::suspended(suspendedDetail, {}));
    clock.runDue();
    EXPECT_TRUE(NotificationBar::showing(suspendedDetail));
    EXPECT_FALSE(bannerButton(QStringLiteral("Log out")));
}

TEST_F(AccountNoticesTest, ASignInThatIsNotRememberedIsToldOnce)
{
    // A secure store that reads nothing back and reports remembersSecrets as false, so
    // signInRemembered is false after load.
    struct Forgetful final : platform::SecureStore
    {
        QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
        QCoro::Task<> write(QString, QString) override { co_return; }
        QCoro::Task<> remove(QString) override { co_return; }
        bool remembersSecrets() const override { return false; }
    } forgetful;
    // Replaces the fixture's store for this test. The fixture's destructor resets the instance to
    // null, and forgetful lives until the end of the test body.
    platform::SecureStore::setInstanceForTesting(&forgetful);
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    showApplication();
    YorbiAccount &account = YorbiAccount::instance();
    test::await(account.load().task());
    EXPECT_FALSE(account.signInRemembered());

    test::await(account.signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    clock.runDue();
    EXPECT_TRUE(NotificationBar::showing(AccountNotices::notRememberedText));
    NotificationBar::hide(AccountNotices::notRememberedText);
    // A second sign-in does not bring the notice back: it is shown only once.
    test::await(account.signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    clock.runDue();
    EXPECT_FALSE(NotificationBar::showing(AccountNotices::notRememberedText));
    // Every captured debug line is checked for the device token.
    for (const QString &line : debug.lines())
        EXPECT_FALSE(line.contains(account.device()->deviceToken)) << "no secret in a debug line";
}
