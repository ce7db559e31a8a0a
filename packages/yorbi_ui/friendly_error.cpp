/*
 * Turns a caught exception into a message for users in two steps. errorFacts rethrows the
 * exception and records what it can: its text, the HTTP status, a blocked flag, the system error
 * kind, whether it was a plain message, and the demangled type name. friendlyText maps those facts
 * to one of the fixed phrases, or to the error's own text when that text looks readable.
 * friendlyError runs both steps and logs the raw text to the debug log and the notification bar,
 * once for each run of the same error.
 */
#include "yorbi_ui/friendly_error.h"

#include "core/debug_log.h"
#include "core/message_error.h"
#include "yorbi_api_client/services/api_exception.h"
#include "yorbi_ui/notification_bar.h"

#include <QStringList>

#include <system_error>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace yorbi {

namespace {

// The fixed phrases that friendlyText can answer with; generic is the last fallback.
const QString noConnection = QStringLiteral("No connection. Check your internet and try again.");
const QString loggedOut = QStringLiteral("You are logged out. Log in again and retry.");
const QString notAllowed = QStringLiteral("You are not allowed to do that.");
const QString gone = QStringLiteral("That is no longer there.");
const QString tooLong = QStringLiteral("That took too long. Try again.");
const QString serverProblem = QStringLiteral("The server had a problem. Try again in a moment.");
const QString permission = QStringLiteral("Permission is needed. Allow it in your settings and try again.");
const QString generic = QStringLiteral("Something went wrong. Try again.");

// With GCC-compatible compilers, the ABI demangler turns a mangled type name into its C++
// spelling, and the buffer it allocates is freed here; when demangling fails, or with other
// compilers, the raw name is returned.
QString demangled(const char *name)
{
#if defined(__GNUG__)
    int status = 0;
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && readable) {
        QString result = QString::fromUtf8(readable);
        std::free(readable);
        return result;
    }
#endif
    return QString::fromUtf8(name);
}

// The code is compared against std::errc conditions, so codes from any category that map to these
// POSIX errors also match.
ErrorFacts::Kind systemKind(const std::error_code &code)
{
    if (code == std::errc::timed_out)
        return ErrorFacts::Kind::TimeOut;
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)
        return ErrorFacts::Kind::Permission;
    // Each of these connection and reachability errors counts as a network failure.
    static const std::errc network[] = {
        std::errc::connection_refused, std::errc::connection_reset,  std::errc::connection_aborted,
        std::errc::network_unreachable, std::errc::network_down,     std::errc::network_reset,
        std::errc::host_unreachable,    std::errc::not_connected,
    };
    for (std::errc kind : network) {
        if (code == kind)
            return ErrorFacts::Kind::Network;
    }
    return ErrorFacts::Kind::Other;
}

// A text that looks technical: an exception or error dump, a stack line, or too long to read.
bool looksRaw(const QString &text)
{
    // For example, "HttpException: 500" is raw, as is any text over 200 characters, while "Check
    // the number" is not.
    return text.contains(QLatin1String("Exception")) || text.contains(QLatin1String("Error:"))
           || text.contains(QLatin1String("#0 ")) || text.size() > 200;
}

// The patterns must be lower case, since the caller lowers the text and the match is
// case-sensitive.
bool containsAny(const QString &lower, const QStringList &patterns)
{
    for (const QString &pattern : patterns) {
        if (lower.contains(pattern))
            return true;
    }
    return false;
}

void logDetail(const std::exception_ptr &error, const QString &text)
{
    // Only the last error is remembered: the same error twice in a row is logged once.
    static std::exception_ptr lastLogged;
    // A null error is always logged, since it never counts as the same error as the last one.
    if (error && error == lastLogged)
        return;
    lastLogged = error;
    logFailure(QStringLiteral("error"), text);
    NotificationBar::log(QStringLiteral("Error details: ") + text);
}

} // namespace

ErrorFacts errorFacts(std::exception_ptr error)
{
    ErrorFacts facts;
    // There is nothing to rethrow for a null pointer, so the default facts are returned.
    if (!error)
        return facts;
    try {
        // Rethrowing is the only way to inspect the stored exception; the handlers are tried from
        // top to bottom, so an exception that matches several is handled by the first.
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        facts.text = e.detail();
        facts.status = e.status;
        // Being blocked in either direction counts, and friendlyText then shows the server's text
        // unchanged.
        facts.blocked = e.blocked || e.youBlocked;
        facts.typeName = demangled(typeid(e).name());
    } catch (const MessageError &e) {
        facts.text = e.message();
        facts.isString = true;
        facts.typeName = demangled(typeid(e).name());
    } catch (const std::system_error &e) {
        facts.text = QString::fromLocal8Bit(e.what());
        facts.kind = systemKind(e.code());
        facts.typeName = demangled(typeid(e).name());
    } catch (const std::exception &e) {
        facts.text = errorText(e);
        facts.typeName = demangled(typeid(e).name());
    } catch (const QString &text) {
        facts.text = text;
        facts.isString = true;
    } catch (...) {
#if defined(__GNUG__)
        // For any other thrown type only its name can be read, through the ABI's query for the
        // current exception.
        if (const std::type_info *type = abi::__cxa_current_exception_type())
            facts.typeName = demangled(type->name());
#endif
    }
    return facts;
}

QString friendlyText(const ErrorFacts &facts)
{
    // Lowered once for all the phrase checks below.
    const QString lower = facts.text.toLower();
    // The HTTP status decides first, and status 0 means no response came. A 4xx status not listed
    // here keeps its own text when that text is readable, so a 409 with "Name taken" shows "Name
    // taken". Otherwise it falls through to the checks below.
    if (facts.status) {
        if (facts.blocked)
            return facts.text;
        const int status = *facts.status;
        if (status == 0)
            return noConnection;
        if (status == 401)
            return loggedOut;
        if (status == 403)
            return notAllowed;
        if (status == 404)
            return gone;
        if (status == 408 || status == 504)
            return tooLong;
        // Every status of 500 and up, except 504 which was handled above, counts as a server
        // problem.
        if (status >= 500)
            return serverProblem;
        if (!facts.text.isEmpty() && !looksRaw(facts.text))
            return facts.text;
    }
    // Time-outs are checked before network errors, so a timed-out connection reads as too long
    // rather than as no connection.
    if (facts.kind == ErrorFacts::Kind::TimeOut || lower.contains(QLatin1String("timed out")))
        return tooLong;
    if (facts.kind == ErrorFacts::Kind::Network)
        return noConnection;
    static const QStringList networkPhrases{
        QStringLiteral("failed host lookup"),    QStringLiteral("connection refused"),
        QStringLiteral("connection reset"),      QStringLiteral("connection closed"),
        QStringLiteral("connection abort"),      QStringLiteral("network is unreachable"),
        QStringLiteral("no address associated"), QStringLiteral("software caused connection abort"),
        QStringLiteral("xmlhttprequest error"),  QStringLiteral("failed to fetch"),
    };
    if (containsAny(lower, networkPhrases))
        return noConnection;
    static const QStringList permissionWords{
        QStringLiteral("permission"), QStringLiteral("notallowederror"), QStringLiteral("accessdenied"),
        QStringLiteral("access denied"), QStringLiteral("not authorized"),
    };
    // The match can come from the text, from the system error kind, or from a type name that
    // contains "Permission".
    if (containsAny(lower, permissionWords) || facts.kind == ErrorFacts::Kind::Permission
        || facts.typeName.contains(QLatin1String("Permission")))
        return permission;
    // A plain message or a thrown string is shown only when it looks readable; anything else gets
    // the generic phrase.
    if (facts.isString && !facts.text.isEmpty() && !looksRaw(facts.text))
        return facts.text;
    return generic;
}

QString friendlyError(std::exception_ptr error)
{
    const ErrorFacts facts = errorFacts(error);
    // The raw text is logged whichever phrase is then returned.
    logDetail(error, facts.text);
    return friendlyText(facts);
}

} // namespace yorbi
