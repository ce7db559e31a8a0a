#include "platform/app_lifecycle.h"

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
    return AppLifecycle::State::Inactive;
}
} // namespace

AppLifecycle::AppLifecycle()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { report(fromQt(state)); });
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
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace yorbi::platform
