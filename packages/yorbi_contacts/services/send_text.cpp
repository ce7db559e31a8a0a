/*
 * Asks the texting service to compose a message to the number. If no program opened it, a notice
 * appears on the caller's screen, but only while that screen still exists.
 */
#include "yorbi_contacts/services/send_text.h"

#include "yorbi_sms_request/yorbi_sms.h"
#include "yorbi_ui/notification_bar.h"

#include <QPointer>
#include <QWidget>

namespace yorbi {

QCoro::Task<> sendText(QWidget *context, QString number)
{
    // A QPointer becomes null if the widget is destroyed while compose is awaited, and the notice
    // is then skipped.
    const QPointer<QWidget> screen(context);
    const bool opened = co_await YorbiSms::compose(number);
    if (!opened && screen)
        NotificationBar::show(screen, QStringLiteral("No texting app opened for ") + number + QStringLiteral("."));
}

} // namespace yorbi
