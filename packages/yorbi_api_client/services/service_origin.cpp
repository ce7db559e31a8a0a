/*
 * Works out the service's base URL from a test override or the build setting, and decides whether
 * an origin may be used. An origin is accepted only if it parses strictly with a host and uses
 * https, or plain http to a loopback host. check turns a refusal into a MessageError that quotes
 * the origin.
 */
#include "yorbi_api_client/services/service_origin.h"

#include "core/message_error.h"

#include <QHostAddress>
#include <QUrl>

namespace yorbi {

namespace {

QString &testingOrigin()
{
    // An empty text means there is no override, so baseUrl falls back to YORBI_SERVICE_ORIGIN.
    static QString origin;
    return origin;
}

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QString ServiceOrigin::baseUrl()
{
    QString origin = testingOrigin().isEmpty() ? QStringLiteral(YORBI_SERVICE_ORIGIN) : testingOrigin();
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    return origin;
}

QString ServiceOrigin::host()
{
    return QUrl(baseUrl()).host();
}

void ServiceOrigin::setForTesting(const QString &origin)
{
    testingOrigin() = origin;
}

std::optional<QString> ServiceOrigin::problem(const QString &origin)
{
    const QUrl url(origin, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("The service address \"%1\" is not a valid web address.").arg(origin);
    if (url.scheme() == QLatin1String("https"))
        return std::nullopt;
    if (url.scheme() == QLatin1String("http") && isLoopback(url.host()))
        return std::nullopt;
    return QStringLiteral("The service address \"%1\" must use https; plain http is allowed only for this computer (localhost).")
        .arg(origin);
}

void ServiceOrigin::check(const QString &origin)
{
    if (auto why = problem(origin))
        throw MessageError(*why);
}

} // namespace yorbi
