#pragma once

#include <QObject>

#include <optional>

namespace yorbi::platform {

// The application's lifecycle as the screens and services see it, mapped from Qt's application
// state: active is resumed (in front), inactive is inactive, hidden is hidden, suspended is paused.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    enum class State { Resumed, Inactive, Hidden, Paused, Detached };
    Q_ENUM(State)

    static AppLifecycle &instance();

    // Nothing until the platform reported a state.
    std::optional<State> state() const { return m_state; }
    // Whether the platform shows at least one window of the application.
    bool hasView() const;

    // Reports a state as the platform would; tests drive the lifecycle with it.
    void report(State state);

Q_SIGNALS:
    void stateChanged(yorbi::platform::AppLifecycle::State state);

private:
    AppLifecycle();

    std::optional<State> m_state;
};

} // namespace yorbi::platform
