/*
 * Tests how YorbiSms builds sms: links and what compose answers. Compose answers true when a
 * recording launcher takes the link. It answers false when the sms scheme is not handled or the
 * program fails to start. It also answers false, with one log line, when the launcher throws. Log
 * lines are caught by a message handler that appends them to a static list.
 */
#include "yorbi_sms_request/yorbi_sms.h"

#include "platform/recording_url_launcher.h"
#include "yorbi_sms_request/tests/broken_url_launcher.h"
#include "tests/support/async.h"

#include <QStringList>
#include <gtest/gtest.h>


namespace yorbi {
namespace {

// Static storage that the plain function keepLine can reach, holding every line the handler
// receives.
QStringList &logged()
{
    static QStringList lines;
    return lines;
}

void keepLine(QtMsgType, const QMessageLogContext &, const QString &line)
{
    logged().append(line);
}


TEST(YorbiSmsUri, NumberAsPathAndTheBodyOnlyWhenGiven)
{
    // Each case pairs a number and a body with the fully encoded link expected for them.
    const struct {
        QString number;
        QString body;
        QString uri;
    } cases[] = {
        {QStringLiteral("+15551234567"), {}, QStringLiteral("sms:+15551234567")},
        {QStringLiteral("+15551234567"), QStringLiteral(""), QStringLiteral("sms:+15551234567")},
        {QStringLiteral("+15551234567"), QStringLiteral("Hi there"), QStringLiteral("sms:+15551234567?body=Hi%20there")},
        {QStringLiteral("+15551234567"), QStringLiteral("a&b=c+d?#"),
         QStringLiteral("sms:+15551234567?body=a%26b%3Dc%2Bd%3F%23")},
        {QStringLiteral("+15551234567"), QStringLiteral("Grüße"), QStringLiteral("sms:+15551234567?body=Gr%C3%BC%C3%9Fe")},
        // What a number carries cannot start a query of its own.
        {QStringLiteral("+1555?body=x"), {}, QStringLiteral("sms:+1555%3Fbody=x")},
    };
    // A null body and an empty body both give the bare link; reserved characters are
    // percent-encoded, and non-ASCII text is encoded byte by byte as UTF-8.
    for (const auto &c : cases) {
        const QUrl uri = YorbiSms::uri(c.number, c.body);
        // The body is printed on failure to tell the cases apart.
        EXPECT_EQ(uri.toString(QUrl::FullyEncoded), c.uri) << c.body.toStdString();
    }
    EXPECT_FALSE(YorbiSms::uri(QStringLiteral("+15551234567")).hasQuery());
    // Decoded, the query shows the body's "&" again, as part of the one body value.
    EXPECT_EQ(YorbiSms::uri(QStringLiteral("+1"), QStringLiteral("a&b")).query(QUrl::FullyDecoded), QStringLiteral("body=a&b"));
}

TEST(YorbiSms, AnswersWhetherAProgramTookTheLink)
{
    // Its opened list shows that the link from compose reached this launcher.
    platform::RecordingUrlLauncher desktop;
    EXPECT_TRUE(test::await(YorbiSms::compose(QStringLiteral("+15551234567"))));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().toString(QUrl::FullyEncoded), QStringLiteral("sms:+15551234567"));

    // With the sms scheme unhandled, compose answers false; with the scheme back but the start
    // failing, it answers false as well.
    desktop.handledSchemes.remove(QStringLiteral("sms"));
    EXPECT_FALSE(test::await(YorbiSms::compose(QStringLiteral("+15551234567"))));
    desktop.handledSchemes.insert(QStringLiteral("sms"));
    desktop.failToStart = true;
    EXPECT_FALSE(test::await(YorbiSms::compose(QStringLiteral("+15551234567"))));
}

TEST(YorbiSms, AFailingOpenerIsLoggedAndAnsweredFalse)
{
    // Its open throws with this reason, so the exception reaches the catch in compose.
    test::BrokenUrlLauncher desktop("no desktop here");
    // The handler is swapped in only around the call, so only the line from compose is kept.
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    const bool taken = test::await(YorbiSms::compose(QStringLiteral("+15551234567"), QStringLiteral("hi")));
    qInstallMessageHandler(previous);
    EXPECT_FALSE(taken);
    // The line is the context passed to logFailure, then a colon and the exception's message.
    EXPECT_EQ(logged(), QStringList{QStringLiteral("yorbi sms compose: no desktop here")});
}

} // namespace
} // namespace yorbi
