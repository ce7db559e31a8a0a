/*
 * Lays out a page titled Quenta passwords that only says managing them is not available yet,
 * through the shared notice layout.
 */
#include "yorbi_account/ui/quenta_passwords_page.h"

#include "yorbi_account/ui/stand_in_page.h"

namespace yorbi {

QuentaPasswordsPage::QuentaPasswordsPage(QWidget *parent)
    : QWidget(parent)
{
    layOutStandInPage(this, QStringLiteral("Quenta passwords"),
                      QStringLiteral("Managing your Quenta passwords is not available in this version yet."));
}

} // namespace yorbi
