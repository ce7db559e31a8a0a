#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace yorbi {

// A social sign-in provider: `id` is what the service is sent as the provider.
struct SocialProvider
{
    QString id;
    QString label;
    QString icon;
    std::function<QCoro::Task<std::optional<QString>>()> token;
    std::function<void()> forget;

    static const SocialProvider &google();
    // The providers offered: a new list each time, empty on the desktop, where the platform
    // check for Google never passes and nothing registers further providers.
    static QList<SocialProvider> available();
};

// The last Apple authorisation, which the desktop never has.
class AppleToken
{
public:
    // The keys it adds to a request body for this provider and token ({"appleCode": ...} for a
    // remembered Apple authorisation of that token; an empty object here).
    static Json codeFor(const QString &provider, const QString &token);
};

} // namespace yorbi
