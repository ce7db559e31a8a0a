#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QWindow;

namespace yorbi::platform {

class Timer;

// The application's lifecycle as the screens and services see it, mapped from Qt's application
// state: active is resumed (in front), inactive is inactive, hidden is hidden, suspended is paused.
// Focus moving between the application's own windows (a file dialog opening or closing) is not a
// trip to the back: Qt may report it as inactive and active again, which this does not pass on.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    enum class State { Resumed, Inactive, Hidden, Paused, Detached };
    Q_ENUM(State)

    // How long focus may take to land on another window of ours before "inactive" counts.
    static constexpr int ownWindowGraceMs = 2000;

    static AppLifecycle &instance();

    // Nothing until the platform reported a state.
    std::optional<State> state() const { return m_state; }
    // Whether the platform shows at least one window of the application.
    bool hasView() const;

    // Reports a state as is, past the filter; tests drive the lifecycle with it.
    void report(State state);
    // Takes a state as Qt reports it, through the filter of focus moves between our own windows;
    // tests drive the filter with it after showing, hiding and focusing windows.
    void reportFromPlatform(State state);
    // Notes which of our windows holds the focus, as Qt tells; tests call it where no window manager does.
    void noteFocus(QWindow *window);

Q_SIGNALS:
    void stateChanged(yorbi::platform::AppLifecycle::State state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppLifecycle();

    // Whether focus is leaving because one of our windows opened or closed.
    bool ownWindowMoved() const;

    std::optional<State> m_state;
    // The window of ours that last held the focus; null once it is gone.
    QPointer<QWindow> m_focus;
    bool m_hadFocus = false;
    // A window of ours shown since m_focus took the focus.
    QPointer<QWindow> m_shown;
    // Inactive held back while focus moves between our windows.
    Timer *m_held = nullptr;
};

} // namespace yorbi::platform
