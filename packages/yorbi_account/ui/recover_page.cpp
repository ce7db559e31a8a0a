/*
 * Lays out a page titled for a forgotten password that only says recovery is not available yet,
 * through the shared notice layout.
 */
#include "yorbi_account/ui/recover_page.h"

#include "yorbi_account/ui/stand_in_page.h"

namespace yorbi {

RecoverPage::RecoverPage(YorbiAccount *, const QString &, const QString &, QWidget *parent)
    : QWidget(parent)
{
    layOutStandInPage(this, QStringLiteral("Forgot your password?"),
                      QStringLiteral("Recovering an account is not available in this version yet."));
}

} // namespace yorbi
