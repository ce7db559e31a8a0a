/*
 * Pushes account pages onto the navigator that shows a given widget and hands back each page's
 * result as a coroutine task; the sign-in and sign-up openers only wrap pushAccountPage with
 * builders. isShown lets a coroutine check after resuming that its page is still active before
 * touching it.
 */
#include "yorbi_account/ui/account_pages.h"

#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_account/ui/sign_in_page.h"
#include "yorbi_account/ui/sign_up_page.h"

namespace yorbi {

bool isShown(const QWidget *page)
{
    // A null page, or one with no route, counts as not shown.
    const toolkit::Route *route = page ? toolkit::Navigator::routeOf(page) : nullptr;
    return route && route->isActive();
}

QCoro::Task<QVariant> pushAccountPage(const QWidget *context, std::function<QWidget *()> build)
{
    toolkit::Navigator *navigator = toolkit::Navigator::of(context);
    // No navigator: an empty QVariant at once.
    if (!navigator)
        co_return QVariant();
    co_return co_await navigator->push(std::make_unique<toolkit::PageRoute>(std::move(build)));
}

QCoro::Task<QVariant> openSignInPage(const QWidget *context, bool practice, YorbiAccount *account)
{
    // A null account is passed on as it is; SignInPage then uses the shared instance.
    std::function<QWidget *()> build = [practice, account] { return new SignInPage(practice, account); };
    return pushAccountPage(context, std::move(build));
}

QCoro::Task<QVariant> openSignUpPage(const QWidget *context, YorbiAccount *account)
{
    std::function<QWidget *()> build = [account] { return new SignUpPage(account); };
    return pushAccountPage(context, std::move(build));
}

} // namespace yorbi
