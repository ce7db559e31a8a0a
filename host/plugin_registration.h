#pragma once

#include <QStringList>

namespace yorbi::engine {
class Engine;
}

namespace yorbi::host {

// The native plugins' registration names, in the order they are registered.
QStringList pluginRegistrationOrder();
// Registers every native plugin with the engine, in that order.
void registerAllPlugins(engine::Engine &engine);

} // namespace yorbi::host
