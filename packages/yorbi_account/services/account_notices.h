#pragma once

#include <QString>

#include <functional>

namespace yorbi {

// The banners the account shows outside any screen, on the application's navigator.
class AccountNotices
{
public:
    // The suspension notice, sticky, with a "Log out" action that runs `logOut` when one is
    // given. False when no navigator shows the application yet, so nothing could be shown.
    static bool suspended(const QString &detail, std::function<void()> logOut);
    // Tells that the sign-in lasts for this run only (no keyring is running); without a
    // navigator yet, a debug line says it.
    static void signInNotRemembered();

    static inline const QString notRememberedText =
        QStringLiteral("No keyring is running on this computer, so this sign-in will not be remembered after you close Yorbi Contacts.");
};

} // namespace yorbi
