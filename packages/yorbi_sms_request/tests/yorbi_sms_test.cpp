#include "yorbi_sms_request/link_opener.h"
#include "yorbi_sms_request/yorbi_sms.h"

#include "tests/support/async.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

namespace yorbi {
namespace {

QStringList &logged()
{
    static QStringList lines;
    return lines;
}

void keepLine(QtMsgType, const QMessageLogContext &, const QString &line)
{
    logged().append(line);
}

class YorbiSmsTest : public ::testing::Test
{
protected:
    ~YorbiSmsTest() override { LinkOpener::setForTesting({}); }

    static QCoro::Task<bool> answer(bool taken) { co_return taken; }
    static QCoro::Task<bool> fail() { throw std::runtime_error("no desktop here"); co_return false; }

    QList<QUrl> opened;
};

TEST(YorbiSmsUri, NumberAsPathAndTheBodyOnlyWhenGiven)
{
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
    for (const auto &c : cases) {
        const QUrl uri = YorbiSms::uri(c.number, c.body);
        EXPECT_EQ(uri.toString(QUrl::FullyEncoded), c.uri) << c.body.toStdString();
    }
    EXPECT_FALSE(YorbiSms::uri(QStringLiteral("+15551234567")).hasQuery());
    EXPECT_EQ(YorbiSms::uri(QStringLiteral("+1"), QStringLiteral("a&b")).query(QUrl::FullyDecoded), QStringLiteral("body=a&b"));
}

TEST_F(YorbiSmsTest, AnswersWhetherAProgramTookTheLink)
{
    for (const bool taken : {true, false}) {
        LinkOpener::setForTesting([this, taken](QUrl link) {
            opened.append(link);
            return answer(taken);
        });
        EXPECT_EQ(test::await(YorbiSms::compose(QStringLiteral("+15551234567"))), taken);
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.first().toString(), QStringLiteral("sms:+15551234567"));
}

TEST_F(YorbiSmsTest, AFailingOpenerIsLoggedAndAnsweredFalse)
{
    LinkOpener::setForTesting([](QUrl) { return fail(); });
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    const bool taken = test::await(YorbiSms::compose(QStringLiteral("+15551234567"), QStringLiteral("hi")));
    qInstallMessageHandler(previous);
    EXPECT_FALSE(taken);
    EXPECT_EQ(logged(), QStringList{QStringLiteral("yorbi sms compose: no desktop here")});
}

} // namespace
} // namespace yorbi
