/*
 * Connects the host window to the engine. When the window is created, it builds a view controller
 * at the window's size, registers the plugins and embeds the root view. It shows the window only
 * once that view's first frame has been drawn.
 */
#include "host/engine_window.h"

#include "host/plugin_registration.h"

#include <QEvent>

namespace yorbi::host {

EngineWindow::EngineWindow(engine::EngineProject project, QString programFolder)
    : m_project(std::move(project)), m_programFolder(std::move(programFolder))
{
}

EngineWindow::~EngineWindow()
{
    m_controller.reset();
}

bool EngineWindow::onWindowCreated()
{
    if (!HostWindow::onWindowCreated())
        return false;
    // The old controller is released first, so two engines never exist at once when the window is
    // created again.
    m_controller.reset();
    m_controller = std::make_unique<engine::ViewController>(width(), height(), m_project, m_programFolder);
    engine::Engine *running = m_controller->engine();
    if (!running)
        return false;
    registerAllPlugins(*running);
    embedChildView(m_controller->view());
    // The window was created hidden; showing it from the first-frame callback avoids showing an
    // empty window.
    running->setNextFrameCallback([this] { showHostWindow(); });
    m_controller->forceRedraw();
    return true;
}

void EngineWindow::onWindowDestroyed()
{
    m_controller.reset();
}

bool EngineWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ApplicationFontChange && m_controller && m_controller->engine())
        m_controller->engine()->reloadSystemFonts();
    return HostWindow::event(event);
}

} // namespace yorbi::host
