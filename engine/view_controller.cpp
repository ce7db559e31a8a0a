/*
 * Creates the engine and sizes its root view. When the engine has no view, it logs the reason and
 * stays inert, so engine() is null and forceRedraw does nothing.
 */
#include "engine/view_controller.h"

#include <QDebug>

namespace yorbi::engine {

ViewController::ViewController(int width, int height, const EngineProject &project, const QString &programFolder)
    : m_engine(std::make_unique<Engine>(project, programFolder))
{
    if (!m_engine->view()) {
        qWarning().noquote() << m_engine->error();
        return;
    }
    m_engine->view()->resize(width, height);
}

void ViewController::forceRedraw()
{
    if (Engine *running = engine())
        running->forceRedraw();
}

} // namespace yorbi::engine
