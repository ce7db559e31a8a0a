/*
 * Shows account banners with the notification bar, anchored on the widget that the navigator key
 * currently holds. The suspension banner is sticky, and its action button appears only when a
 * log-out function is given. When there is no navigator state yet, the suspension call returns
 * false and the not-remembered notice goes to the failure log instead.
 */
#include "yorbi_account/services/account_notices.h"

#include "core/debug_log.h"
#include "toolkit/navigator.h"
#include "toolkit/navigator_key.h"
#include "yorbi_ui/nav_buttons.h"
#include "yorbi_ui/notification_bar.h"

namespace yorbi {

bool AccountNotices::suspended(const QString &detail, std::function<void()> logOut)
{
    // Without a current navigator state there is no widget to anchor the banner on, so false tells
    // the caller that nothing was shown.
    const QWidget *context = NavHistory::navigatorKey().currentState();
    if (!context)
        return false;
    BannerOptions options;
    options.sticky = true;
    if (logOut)
        options.action = BannerAction{QStringLiteral("Log out"), std::move(logOut)};
    NotificationBar::show(context, detail, std::move(options));
    return true;
}

void AccountNotices::signInNotRemembered()
{
    if (const QWidget *context = NavHistory::navigatorKey().currentState())
        NotificationBar::show(context, notRememberedText);
    else
        logFailure(QStringLiteral("account"), notRememberedText);
}

} // namespace yorbi
