/*
 * Reports whether the app is in the foreground, judged from the platform lifecycle state, and
 * turns that into the "1" or "0" header value. Both calls give nothing outside a GUI application.
 */
#include "yorbi_api_client/services/app_in_front.h"

#include "platform/app_lifecycle.h"

#include <QGuiApplication>

namespace yorbi {

std::optional<bool> AppInFront::now()
{
    // A core-only application has no lifecycle to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    const platform::AppLifecycle &lifecycle = platform::AppLifecycle::instance();
    const auto state = lifecycle.state();
    // Before any lifecycle state is known, having a view counts as being in front.
    if (!state)
        return lifecycle.hasView();
    using State = platform::AppLifecycle::State;
    // Inactive still counts as in front; every other state does not.
    return *state == State::Resumed || *state == State::Inactive;
}

std::optional<QString> AppInFront::flag()
{
    const auto inFront = now();
    if (!inFront)
        return std::nullopt;
    return *inFront ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace yorbi
