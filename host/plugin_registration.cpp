#include "host/plugin_registration.h"

#include "engine/engine.h"

namespace yorbi::host {

QStringList pluginRegistrationOrder()
{
    // Each plugin's interface is served inside the application through platform/; Firebase core
    // keeps its place in the order but links no SDK.
    return {QStringLiteral("battery"), QStringLiteral("file_selector"), QStringLiteral("firebase_core"),
            QStringLiteral("secure_storage"), QStringLiteral("share"), QStringLiteral("url_launcher")};
}

void registerAllPlugins(engine::Engine &engine)
{
    for (const QString &name : pluginRegistrationOrder())
        engine.registrarForPlugin(name);
}

} // namespace yorbi::host
