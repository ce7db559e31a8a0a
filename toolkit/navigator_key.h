#pragma once

#include <QPointer>
#include <QString>

namespace yorbi::toolkit {

class Navigator;

// A global handle on one Navigator, for code that runs outside any screen.
class NavigatorKey
{
public:
    explicit NavigatorKey(QString debugLabel)
        : m_debugLabel(std::move(debugLabel))
    {
    }
    NavigatorKey(const NavigatorKey &) = delete;
    NavigatorKey &operator=(const NavigatorKey &) = delete;

    // The navigator that holds this key; null while none does.
    Navigator *currentState() const { return m_navigator; }
    const QString &debugLabel() const { return m_debugLabel; }

private:
    friend class Navigator;
    QString m_debugLabel;
    QPointer<Navigator> m_navigator;
};

} // namespace yorbi::toolkit
