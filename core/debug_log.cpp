/*
 * Turns caught errors into text and logs them as one debug line: a MessageError gives its user
 * sentence, any other std::exception its what(), and an exception_ptr is rethrown to reach one of
 * those.
 */
#include "core/debug_log.h"

#include "core/message_error.h"

#include <QDebug>

namespace yorbi {

QString errorText(const std::exception &error)
{
    if (auto message = dynamic_cast<const MessageError *>(&error))
        return message->message();
    return QString::fromUtf8(error.what());
}

QString errorText(std::exception_ptr error)
{
    // A null pointer gives empty text, so the logged line is just the area and the colon.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logFailure(const QString &area, const QString &error)
{
    qDebug().noquote() << area + QStringLiteral(": ") + error;
}

void logFailure(const QString &area, const std::exception &error)
{
    logFailure(area, errorText(error));
}

void logFailure(const QString &area, std::exception_ptr error)
{
    logFailure(area, errorText(error));
}

} // namespace yorbi
