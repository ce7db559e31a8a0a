/*
 * While a DebugLines lives, a Qt message handler appends every message, of any type, to its list.
 * The handler is a capture-less lambda, so it reaches the list through the file-level pointer. The
 * previous handler is restored on destruction.
 */
#include "tests/support/debug_lines.h"

#include <algorithm>

namespace yorbi::test {

namespace {
QStringList *collecting = nullptr;
}

DebugLines::DebugLines()
{
    collecting = &m_lines;
    m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) {
        if (collecting)
            collecting->append(line);
    });
}

DebugLines::~DebugLines()
{
    qInstallMessageHandler(m_previous);
    collecting = nullptr;
}

bool DebugLines::any(const QString &start) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const QString &line) { return line.startsWith(start); });
}

} // namespace yorbi::test
