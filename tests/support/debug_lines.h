#pragma once

#include <QStringList>
#include <QtGlobal>

namespace yorbi::test {

// Collects the debug lines written while it lives.
class DebugLines
{
public:
    DebugLines();
    ~DebugLines();
    DebugLines(const DebugLines &) = delete;
    DebugLines &operator=(const DebugLines &) = delete;

    const QStringList &lines() const { return m_lines; }
    bool any(const QString &start) const;

private:
    QStringList m_lines;
    QtMessageHandler m_previous;
};

} // namespace yorbi::test
