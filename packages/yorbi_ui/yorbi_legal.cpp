#include "yorbi_ui/yorbi_legal.h"

#include "yorbi_ui/notification_bar.h"

#include "platform/url_launcher.h"

#include <QPointer>
#include <QWidget>

namespace yorbi {

QCoro::Task<> YorbiLegal::open(QWidget *context, QUrl address)
{
    QPointer<QWidget> guard(context);
    bool opened = false;
    try {
        opened = co_await platform::UrlLauncher::instance().open(address);
    } catch (...) {
        opened = false;
    }
    if (!opened && guard)
        NotificationBar::show(guard, QStringLiteral("Could not open ") + address.toString());
}

} // namespace yorbi
