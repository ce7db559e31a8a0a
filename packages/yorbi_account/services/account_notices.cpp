#include "yorbi_account/services/account_notices.h"

#include "core/debug_log.h"

namespace yorbi {

bool AccountNotices::suspended(const QString &detail, bool withLogOut)
{
    Q_UNUSED(withLogOut)
    logFailure(QStringLiteral("account"), detail);
    return false;
}

void AccountNotices::signInNotRemembered()
{
    logFailure(QStringLiteral("account"), notRememberedText);
}

} // namespace yorbi
