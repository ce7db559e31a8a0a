#pragma once

#include <QUrl>
#include <qcoro/qcorotask.h>

namespace yorbi::platform {

// Hands tel:, sms:, mailto: and web links to other programs. The desktop is asked first whether
// a program is registered for the link's scheme, so that "nothing opened it" is answered truly
// instead of a link vanishing without a trace.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    static UrlLauncher &instance();
    // Installs `launcher` for the rest of the process (nullptr: the desktop one again).
    static void setInstanceForTesting(UrlLauncher *launcher);

    // Whether a program is registered for the link's scheme.
    virtual QCoro::Task<bool> canOpen(QUrl url) = 0;
    // Opens the link in that program; false when there is none or it could not be started.
    virtual QCoro::Task<bool> open(QUrl url) = 0;

    // Schemes are letters, digits, "+", "-" and "."; anything else is never handed on.
    static bool isPlainScheme(const QString &scheme);
};

// The desktop's launcher: xdg-mime tells the handler of x-scheme-handler/<scheme>, and
// QDesktopServices starts it.
class DesktopUrlLauncher final : public UrlLauncher
{
public:
    QCoro::Task<bool> canOpen(QUrl url) override;
    QCoro::Task<bool> open(QUrl url) override;
};

} // namespace yorbi::platform
