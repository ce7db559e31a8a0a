#include "yorbi_account/ui/sign_in_page.h"

#include "yorbi_account/ui/stand_in_page.h"

namespace yorbi {

SignInPage::SignInPage(bool, YorbiAccount *, QWidget *parent)
    : QWidget(parent)
{
    layOutStandInPage(this, QStringLiteral("Log in"), QStringLiteral("Logging in is not available in this version yet."));
}

} // namespace yorbi
