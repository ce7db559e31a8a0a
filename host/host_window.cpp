/*
 * A top-level window whose create and destroy cycle wraps hooks for subclasses. createHostWindow
 * tears down any previous window, sets title, place and size, applies the system theme and calls
 * onWindowCreated. Closing calls destroyHostWindow and can quit the application. One child view
 * fills a margin-free layout and gets focus whenever the window is activated.
 */
#include "host/host_window.h"

#include "platform/host_integration.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

namespace yorbi::host {

HostWindow::HostWindow() = default;

HostWindow::~HostWindow() = default;

bool HostWindow::createHostWindow(const QString &title, QPoint origin, QSize size)
{
    // Makes creation repeatable: an existing window first runs its destroy hook.
    destroyHostWindow();
    setWindowTitle(title);
    // Qt places and sizes top-level windows in logical pixels and scales them for the screen.
    move(origin);
    resize(size);
    // Set before onWindowCreated, so a later destroyHostWindow runs onWindowDestroyed even when
    // creation failed.
    m_created = true;
    platform::HostIntegration::applySystemTheme(this);
    return onWindowCreated();
}

void HostWindow::destroyHostWindow()
{
    if (!m_created)
        return;
    onWindowDestroyed();
    m_created = false;
    hide();
}

void HostWindow::embedChildView(QWidget *child)
{
    if (!layout()) {
        // Zero margins and spacing let the child cover the whole window.
        auto *fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->setSpacing(0);
    }
    if (m_child)
        delete m_child.data();
    m_child = child;
    layout()->addWidget(child);
    child->setFocus();
}

bool HostWindow::showHostWindow()
{
    const bool wasVisible = isVisible();
    showNormal();
    return wasVisible;
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    destroyHostWindow();
    event->accept();
    if (m_quitOnClose)
        QCoreApplication::quit();
}

void HostWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Gives keyboard focus back to the child view each time the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_child)
        m_child->setFocus();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        platform::HostIntegration::applySystemTheme(this);
}

} // namespace yorbi::host
