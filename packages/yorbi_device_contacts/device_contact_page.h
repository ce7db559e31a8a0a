#pragma once

#include "yorbi_device/models/contact_entry.h"

#include <QWidget>

namespace yorbi {

// One contact on its own page: the name and the numbers.
class DeviceContactPage : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceContactPage(ContactEntry contact, QWidget *parent = nullptr);

    const ContactEntry &contact() const { return m_contact; }

private:
    ContactEntry m_contact;
};

} // namespace yorbi
