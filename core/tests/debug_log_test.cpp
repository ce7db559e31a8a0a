/*
 * Routes Qt debug messages into a list to check logFailure's "area: error" line, once for a
 * MessageError and once for a rethrown runtime_error.
 */
#include "core/debug_log.h"

#include "core/message_error.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace yorbi;

namespace {
QStringList captured;
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured.append(message);
}
} // namespace

TEST(DebugLog, WritesAreaColonBlankError)
{
    captured.clear();
    const auto previous = qInstallMessageHandler(capture);
    logFailure(QStringLiteral("contact stores"), MessageError(QStringLiteral("No file.")));
    logFailure(QStringLiteral("api"), std::make_exception_ptr(std::runtime_error("timeout")));
    // The earlier handler is restored before the comparison, so later output stays out of
    // captured.
    qInstallMessageHandler(previous);
    EXPECT_EQ(captured, (QStringList{QStringLiteral("contact stores: No file."), QStringLiteral("api: timeout")}));
}
