#include "yorbi_account/services/social_providers.h"

#include "yorbi_account/services/google_token.h"

namespace yorbi {

const SocialProvider &SocialProvider::google()
{
    static const SocialProvider provider{QStringLiteral("google"), QStringLiteral("Google"), QStringLiteral("G"),
                                         &GoogleToken::get, &GoogleToken::forget};
    return provider;
}

QList<SocialProvider> SocialProvider::available()
{
    // Google is offered only where its platform sign-in exists, and no further provider is registered.
    return {};
}

Json AppleToken::codeFor(const QString &, const QString &)
{
    // No Apple authorisation is ever remembered on the desktop.
    return Json::object();
}

} // namespace yorbi
