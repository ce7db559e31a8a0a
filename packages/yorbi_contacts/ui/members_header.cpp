/*
 * Shows the members panel in its column while the contacts setting asks for it. The header
 * re-checks on each change signal.
 */
#include "yorbi_contacts/ui/members_header.h"

#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_profile/ui/members_panel.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace yorbi {

MembersHeader::MembersHeader(QLineEdit *search, QWidget *parent)
    : QWidget(parent)
    , m_search(search)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&ContactsSettings::instance(), &ContactsSettings::changed, this, &MembersHeader::follow);
    // Applies the current setting once, so the header starts in the right state.
    follow();
}

void MembersHeader::follow()
{
    const bool show = ContactsSettings::instance().showMembers();
    // The panel already matches the setting, so unrelated changes neither rebuild nor drop it.
    if (show == !m_panel.isNull())
        return;
    if (show) {
        m_panel = new MembersPanel(QStringLiteral("Yorbi Contacts"), m_search);
        m_column->addWidget(m_panel);
    } else {
        // Deleting the panel also removes it from the layout, and the QPointer turns null, so
        // `panel()` then returns null.
        delete m_panel.data();
    }
    updateGeometry();
}

} // namespace yorbi
