#include "yorbi_account/ui/sign_up_page.h"

#include "yorbi_account/ui/stand_in_page.h"

namespace yorbi {

SignUpPage::SignUpPage(YorbiAccount *, QWidget *parent)
    : QWidget(parent)
{
    layOutStandInPage(this, QStringLiteral("Sign up"), QStringLiteral("Signing up is not available in this version yet."));
}

} // namespace yorbi
