#pragma once

#include "yorbi_device/models/contact_entry.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace yorbi {

// The name a contact is shown by: its name, or the number in display form when the name is
// one of its own numbers.
QString shownContactName(const ContactEntry &contact);

// The one way the contact screens text or call a number.
class YorbiDeviceContacts
{
public:
    YorbiDeviceContacts() = delete;

    // Texts a number from the screen of `context`; set once by the application's entry.
    using TextTo = std::function<QCoro::Task<>(QWidget *context, QString number)>;
    static inline TextTo onTextTo;

    // Through onTextTo when set; otherwise hands the number to the texting program, silently.
    static QCoro::Task<> textTo(QWidget *context, QString number);
    // Hands "tel:" + the number to the desktop; a failing link opener reaches the caller.
    static QCoro::Task<> dial(QString number);
};

} // namespace yorbi
