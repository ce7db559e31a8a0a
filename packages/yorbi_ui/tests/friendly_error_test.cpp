/*
 * Pins down the rule table behind friendlyText and the way friendlyError feeds it. The helpers
 * build ErrorFacts by hand, one table row per rule, and the table test checks that earlier rows
 * win over later ones. The other tests throw real values through an exception_ptr, so they also
 * cover how friendlyError reads a kind, a type name or a string out of what was thrown, and how it
 * logs each error.
 */
#include "yorbi_ui/friendly_error.h"

#include "core/message_error.h"
#include "yorbi_ui/notification_bar.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

namespace yorbi {
namespace {

const char *noConnection = "No connection. Check your internet and try again.";
const char *loggedOut = "You are logged out. Log in again and retry.";
const char *notAllowed = "You are not allowed to do that.";
const char *gone = "That is no longer there.";
const char *tooLong = "That took too long. Try again.";
const char *serverProblem = "The server had a problem. Try again in a moment.";
const char *permission = "Permission is needed. Allow it in your settings and try again.";
const char *generic = "Something went wrong. Try again.";

// Facts as a server reply would give them: a status, its text and the blocked flag.
ErrorFacts server(int status, QString text, bool blocked = false)
{
    ErrorFacts facts;
    facts.status = status;
    facts.text = std::move(text);
    facts.blocked = blocked;
    return facts;
}

// Facts with no status set; isString marks text that came from a thrown string rather than from an
// exception's message.
ErrorFacts plain(QString text, ErrorFacts::Kind kind = ErrorFacts::Kind::Other, bool isString = false)
{
    ErrorFacts facts;
    facts.text = std::move(text);
    facts.kind = kind;
    facts.isString = isString;
    return facts;
}

TEST(FriendlyErrorTest, FirstMatchingRowWins)
{
    // 200 characters is the longest server text still shown; one more falls through to the generic
    // sentence.
    const QString long200(200, u'a');
    const QString long201(201, u'a');
    ErrorFacts permissionType = plain(QStringLiteral("boom"));
    // Only the type name points to a permission problem here, so rule 12 must recognise it by
    // name.
    permissionType.typeName = QStringLiteral("yorbi::PermissionDenied");

    const struct {
        const char *row;
        ErrorFacts facts;
        QString expected;
    } table[] = {
        {"1 blocked beats 403", server(403, QStringLiteral("Ann blocked you."), true), QStringLiteral("Ann blocked you.")},
        {"1 blocked keeps technical text", server(500, QStringLiteral("Error: blocked"), true), QStringLiteral("Error: blocked")},
        {"2 status 0", server(0, QStringLiteral("whatever")), noConnection},
        {"3 status 401", server(401, QStringLiteral("Unauthorized")), loggedOut},
        {"4 status 403", server(403, QStringLiteral("Forbidden")), notAllowed},
        {"5 status 404", server(404, QStringLiteral("Not found")), gone},
        {"6 status 408", server(408, QString()), tooLong},
        {"6 status 504", server(504, QString()), tooLong},
        {"7a status 500", server(500, QStringLiteral("Internal")), serverProblem},
        {"7a status 503", server(503, QStringLiteral("Unavailable")), serverProblem},
        {"7b status 409 text", server(409, QStringLiteral("this device is registered to another user")),
         QStringLiteral("this device is registered to another user")},
        {"7b status 409 empty falls through", server(409, QString()), generic},
        {"7b 429 at 200 characters", server(429, long200), long200},
        {"7b 429 at 201 characters", server(429, long201), generic},
        {"7b technical text falls through", server(400, QStringLiteral("FormatException: x")), generic},
        {"7b stack falls through", server(400, QStringLiteral("#0 main")), generic},
        {"7b falls through to the phrases", server(400, QStringLiteral("Error: Connection refused")), noConnection},
        {"8 time-out kind", plain(QStringLiteral("anything"), ErrorFacts::Kind::TimeOut), tooLong},
        {"9 timed out text", plain(QStringLiteral("Operation TIMED OUT")), tooLong},
        {"10 network kind", plain(QString(), ErrorFacts::Kind::Network), noConnection},
        {"11 phrase in any case", plain(QStringLiteral("SocketException: Connection Refused (OS Error: x)")), noConnection},
        {"11 failed host lookup", plain(QStringLiteral("Failed host lookup: 'api'")), noConnection},
        {"11 xmlhttprequest", plain(QStringLiteral("XMLHttpRequest error.")), noConnection},
        {"12 permission word", plain(QStringLiteral("Access Denied by policy")), permission},
        {"12 permission kind", plain(QString(), ErrorFacts::Kind::Permission), permission},
        {"12 permission type", permissionType, permission},
        {"13 plain string", plain(QStringLiteral("There are no contacts to back up."), {}, true),
         QStringLiteral("There are no contacts to back up.")},
        {"13 technical string", plain(QStringLiteral("StateException happened"), {}, true), generic},
        {"13 error string", plain(QStringLiteral("Error: bad"), {}, true), generic},
        {"13 empty string", plain(QString(), {}, true), generic},
        {"14 non-string text is never shown", plain(QStringLiteral("Bad state")), generic},
    };
    // Each failure is labelled with the row text, whose leading number is the rule it exercises.
    for (const auto &entry : table)
        EXPECT_EQ(friendlyText(entry.facts), entry.expected) << entry.row;
}

TEST(FriendlyErrorTest, ReadsTheFactsOfThrownErrors)
{
    const auto sentence = [](auto error) { return friendlyError(std::make_exception_ptr(error)); };
    EXPECT_EQ(sentence(MessageError(QStringLiteral("Pick a file first."))), QStringLiteral("Pick a file first."));
    // A thrown QString is shown as is, while a std::runtime_error's message is not, matching rows
    // 13 and 14.
    EXPECT_EQ(sentence(QStringLiteral("A thrown sentence.")), QStringLiteral("A thrown sentence."));
    EXPECT_EQ(sentence(std::runtime_error("plain words")), QString::fromUtf8(generic));
    // The error code alone decides the sentence: timed_out, connection_reset and permission_denied
    // map to the time-out, connection and permission sentences.
    EXPECT_EQ(sentence(std::system_error(std::make_error_code(std::errc::timed_out))), QString::fromUtf8(tooLong));
    EXPECT_EQ(sentence(std::system_error(std::make_error_code(std::errc::connection_reset))),
              QString::fromUtf8(noConnection));
    EXPECT_EQ(sentence(std::system_error(std::make_error_code(std::errc::permission_denied))),
              QString::fromUtf8(permission));
    // A thrown int and an empty exception_ptr both give the generic sentence rather than failing.
    EXPECT_EQ(sentence(42), QString::fromUtf8(generic));
    EXPECT_EQ(friendlyError(nullptr), QString::fromUtf8(generic));
}

// Its what() text says nothing about permission, so only the type's name can select the permission
// sentence.
struct PermissionProblem : std::exception
{
    const char *what() const noexcept override { return "nothing useful"; }
};

TEST(FriendlyErrorTest, PermissionTypeIsToldByItsName)
{
    EXPECT_EQ(friendlyError(std::make_exception_ptr(PermissionProblem())), QString::fromUtf8(permission));
}

// Counts log lines that start with "error: ", which is how the test tells friendlyError's lines
// apart from other Qt messages.
int loggedLines = 0;
void countLines(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("error: ")))
        ++loggedLines;
}

TEST(FriendlyErrorTest, LogsTheSameErrorOnceInARow)
{
    // The previous handler is kept so it can be put back at the end; EXPECT failures do not return
    // early, so the restore line is reached.
    const QtMessageHandler previous = qInstallMessageHandler(countLines);
    const std::exception_ptr first = std::make_exception_ptr(std::runtime_error("first"));
    const std::exception_ptr second = std::make_exception_ptr(std::runtime_error("second"));
    friendlyError(first);
    // Repeating the very same exception_ptr straight away logs nothing more.
    friendlyError(first);
    EXPECT_EQ(loggedLines, 1);
    friendlyError(second);
    // first counts again, because only a repeat of the immediately preceding error is skipped:
    // first, then second, then first gives 3.
    friendlyError(first);
    EXPECT_EQ(loggedLines, 3);
    // friendlyError also records the error in NotificationBar's log, prefixed with "Error details:
    // ".
    EXPECT_EQ(NotificationBar::lastLogged(), QStringLiteral("Error details: first"));
    qInstallMessageHandler(previous);
}

} // namespace
} // namespace yorbi
