/*
 * Builds a page for one contact. It has an app bar titled with the contact's shown name, then a
 * padded column with that name in bold headline style, one mouse-selectable label per number in
 * display form, and a stretch that keeps them at the top.
 */
#include "yorbi_device_contacts/device_contact_page.h"

#include "yorbi_device_contacts/contact_host.h"

#include "yorbi_device/services/phone_display.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/yorbi_app_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace yorbi {

DeviceContactPage::DeviceContactPage(ContactEntry contact, QWidget *parent)
    : QWidget(parent)
    , m_contact(std::move(contact))
{
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new YorbiAppBar({shownContactName(m_contact)}));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 24);
    page->addLayout(column, 1);
    auto *name = new QLabel(shownContactName(m_contact));
    name->setObjectName(QStringLiteral("contactName"));
    useTextStyle(name, TextStyle::HeadlineSmall, QFont::Bold);
    column->addWidget(name);
    // Numbers appear in the entry's own order, and a contact with no numbers shows only the name.
    // The loop uses std::as_const so the range-for cannot detach the QList's shared data.
    for (const QString &number : std::as_const(m_contact.numbers)) {
        auto *line = new QLabel(displayPhone(number));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        useTextStyle(line, TextStyle::BodyLarge);
        column->addWidget(line);
    }
    column->addStretch(1);
}

} // namespace yorbi
