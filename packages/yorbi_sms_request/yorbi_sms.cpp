/*
 * Builds an sms: link from a number and an optional body. It opens the link through the process's
 * URL launcher. Any exception from the launcher becomes a logged failure and a false result.
 */
#include "yorbi_sms_request/yorbi_sms.h"

#include "core/debug_log.h"
#include "platform/url_launcher.h"

namespace yorbi {

QUrl YorbiSms::uri(const QString &number, const QString &body)
{
    QUrl link;
    link.setScheme(QStringLiteral("sms"));
    // Decoded mode: a "?" or "#" typed into a number stays part of the number.
    link.setPath(number, QUrl::DecodedMode);
    // The body is percent-encoded by hand, so "&", "=", "+", "?" and "#" stay inside the one body
    // value, and strict mode keeps the query exactly as given.
    if (!body.isEmpty())
        link.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(body)), QUrl::StrictMode);
    return link;
}

QCoro::Task<bool> YorbiSms::compose(QString number, QString body)
{
    // The await sits inside the try, so an exception thrown by the launcher's task reaches the
    // catch.
    try {
        co_return co_await platform::UrlLauncher::instance().open(uri(number, body));
    } catch (...) {
        logFailure(QStringLiteral("yorbi sms compose"), std::current_exception());
    }
    co_return false;
}

} // namespace yorbi
