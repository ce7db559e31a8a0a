/*
 * Chooses the name a contact is shown by, and routes texting and calling a number.
 */
#include "yorbi_device_contacts/contact_host.h"

#include "yorbi_device/services/phone_display.h"
#include "yorbi_sms_request/yorbi_sms.h"

#include "platform/url_launcher.h"

#include <QUrl>

namespace yorbi {

QString shownContactName(const ContactEntry &contact)
{
    // A name equal to one of the contact's numbers is formatted for display, so a contact saved
    // under its number reads like a number.
    if (contact.numbers.contains(contact.name))
        return displayPhone(contact.name);
    return contact.name;
}

QCoro::Task<> YorbiDeviceContacts::textTo(QWidget *context, QString number)
{
    // A set onTextTo takes over completely; YorbiSms::compose runs only when none is set.
    if (onTextTo) {
        co_await onTextTo(context, std::move(number));
        co_return;
    }
    co_await YorbiSms::compose(std::move(number));
}

QCoro::Task<> YorbiDeviceContacts::dial(QString number)
{
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    // DecodedMode takes the number as given, so a "%" in it is kept literally rather than read as
    // an escape.
    link.setPath(number, QUrl::DecodedMode);
    co_await platform::UrlLauncher::instance().open(link);
}

} // namespace yorbi
