/*
 * Keeps one lifecycle state for the process from Qt's application state. It follows which window
 * holds the focus and which windows were shown since, so that an inactive report caused by focus
 * moving between the application's own windows is held for a grace period. A resume during that
 * period cancels it silently; otherwise the timer reports inactive at the end. report() emits only
 * on change.
 */
#include "platform/app_lifecycle.h"

#include "platform/clock.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace yorbi::platform {

namespace {
AppLifecycle::State fromQt(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycle::State::Resumed;
    case Qt::ApplicationInactive:
        return AppLifecycle::State::Inactive;
    case Qt::ApplicationHidden:
        return AppLifecycle::State::Hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycle::State::Paused;
    }
    // Reached only for values outside the listed states; Detached never comes from Qt.
    return AppLifecycle::State::Inactive;
}

// Tooltips and popups come and go without taking the focus.
bool takesFocus(const QWindow *window)
{
    const Qt::WindowType type = window->type();
    // Only top-level windows that can take the focus count.
    return window->isTopLevel() && type != Qt::ToolTip && type != Qt::Popup && type != Qt::SplashScreen;
}
} // namespace

AppLifecycle::AppLifecycle()
    : m_held(new Timer(this))
{
    m_held->setSingleShot(true);
    // The grace period ended with no resume, so the inactive state is passed on.
    connect(m_held, &Timer::timeout, this, [this] { report(State::Inactive); });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Qt reports the state before it tells the new focus window; the focus window at hand is
        // still the one that held the focus before.
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { reportFromPlatform(fromQt(state)); });
        connect(app, &QGuiApplication::focusWindowChanged, this, &AppLifecycle::noteFocus);
        app->installEventFilter(this);
    }
}

AppLifecycle &AppLifecycle::instance()
{
    static AppLifecycle lifecycle;
    return lifecycle;
}

bool AppLifecycle::hasView() const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](QWindow *window) { return window->isVisible(); });
}

void AppLifecycle::report(State state)
{
    // Repeated states are not emitted again.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void AppLifecycle::noteFocus(QWindow *window)
{
    if (!window)
        return;
    m_focus = window;
    m_hadFocus = true;
    // A new focus window starts a fresh record of shown windows.
    m_shown.clear();
}

bool AppLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        auto *window = static_cast<QWindow *>(watched);
        if (takesFocus(window) && window != m_focus)
            m_shown = window;
    }
    // Only observes; every event continues to its target.
    return false;
}

bool AppLifecycle::ownWindowMoved() const
{
    // Until some window has held the focus, no focus window counts as gone.
    const bool focusWindowWent = m_hadFocus && (!m_focus || !m_focus->isVisible());
    const bool otherWindowCame = m_shown && m_shown->isVisible();
    return focusWindowWent || otherWindowCame;
}

void AppLifecycle::reportFromPlatform(State state)
{
    // Example: a file dialog opens while resumed, Qt reports inactive, and the dialog was shown
    // since the last focus change, so inactive is held for 2000 ms instead of reported.
    if (state == State::Inactive && m_state == State::Resumed && ownWindowMoved()) {
        m_held->start(std::chrono::milliseconds(ownWindowGraceMs));
        return;
    }
    // Read before stop(), which would make it false.
    const bool wasHeld = m_held->isActive();
    m_held->stop();
    // Focus reached another window of ours: the application never left the front.
    if (state == State::Resumed && wasHeld)
        return;
    report(state);
}

} // namespace yorbi::platform
