#include "platform/url_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>


namespace yorbi::platform {

namespace {

UrlLauncher *installed = nullptr;

} // namespace

UrlLauncher &UrlLauncher::instance()
{
    static DesktopUrlLauncher desktop;
    return installed ? *installed : desktop;
}

void UrlLauncher::setInstanceForTesting(UrlLauncher *launcher)
{
    installed = launcher;
}

bool UrlLauncher::isPlainScheme(const QString &scheme)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    return plain.match(scheme).hasMatch();
}

QCoro::Task<bool> DesktopUrlLauncher::canOpen(QUrl url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !isPlainScheme(scheme))
        co_return false;
    // The query is a tiny script that answers in milliseconds; it runs only when the user
    // presses a link, so it is waited for here, bounded, rather than resumed from its signal.
    QProcess process;
    process.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    if (!process.waitForStarted(2000) || !process.waitForFinished(2000))
        co_return false;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return false;
    co_return !QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().isEmpty();
}

QCoro::Task<bool> DesktopUrlLauncher::open(QUrl url)
{
    if (!co_await canOpen(url))
        co_return false;
    co_return QDesktopServices::openUrl(url);
}

} // namespace yorbi::platform
