/*
 * Puts the application's navigator on screen over the account fakes, pushes pages onto it, finds
 * buttons on its top route and drains events, including those the fake clock's due timers post.
 */
#include "account_screen_fixture.h"

#include "tests/support/async.h"
#include "toolkit/page_route.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_ui/nav_buttons.h"

namespace yorbi::test {

AccountScreenTest::AccountScreenTest()
{
    // The shared navigator key makes the take-over dialog and other pages pushed through
    // NavHistory land on this navigator.
    navigator.setKey(&NavHistory::navigatorKey());
    navigator.resize(800, 700);
    navigator.show();
}

DeviceAccount AccountScreenTest::earlierSignIn(qint64 userId, const QString &password)
{
    const QString deviceId = await(DeviceId::load());
    return await(YorbiAccount::instance().service().signIn(deviceId, endpoints.account(userId).loginHandle, QString::number(userId), {},
                                                           password, QStringLiteral("linux"), false));
}

void AccountScreenTest::pushPage(QWidget *page)
{
    navigator.push(std::make_unique<toolkit::PageRoute>([page] { return page; }));
    settle();
}

QWidget *AccountScreenTest::topPage() const
{
    return navigator.top() ? navigator.top()->content() : nullptr;
}

QAbstractButton *AccountScreenTest::buttonOnTop(const QString &text) const
{
    if (!topPage())
        return nullptr;
    for (QAbstractButton *button : topPage()->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void AccountScreenTest::settle()
{
    // Events are processed before and after running due timers, so timers started by posted events
    // fire and whatever those timers post is delivered too.
    QCoreApplication::processEvents();
    clock.runDue();
    QCoreApplication::processEvents();
}

} // namespace yorbi::test
