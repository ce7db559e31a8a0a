#pragma once

#include "account_fixture.h"

#include "toolkit/navigator.h"
#include "yorbi_account/services/device_account.h"

#include <QAbstractButton>
#include <QWidget>

namespace yorbi::test {

// The account's fakes and the application's navigator on screen, for the account screens.
class AccountScreenTest : public AccountServiceTest
{
protected:
    AccountScreenTest();

    // Signs this installation in on the service as an earlier run did, without adopting it.
    DeviceAccount earlierSignIn(qint64 userId, const QString &password);
    // Pushes `page` and lets it be shown; gives it back.
    template<typename Page>
    Page *showPage(Page *page)
    {
        pushPage(page);
        return page;
    }
    void pushPage(QWidget *page);
    // The content of the navigator's top route.
    QWidget *topPage() const;
    // The button labelled `text` on the top route, or null.
    QAbstractButton *buttonOnTop(const QString &text) const;
    // Every event due now, also those the fake clock's due timers post.
    void settle();

    toolkit::Navigator navigator;
};

} // namespace yorbi::test
