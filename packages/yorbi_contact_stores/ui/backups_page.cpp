#include "yorbi_contact_stores/ui/backups_page.h"

#include "yorbi_contact_stores/ui/contacts_tabs.h"
#include "yorbi_contact_stores/ui/page_column.h"
#include "yorbi_ui/yorbi_app_bar.h"

namespace yorbi {

BackupsPage::BackupsPage(ContactStores &stores, std::shared_ptr<ContactsTabs> tabs, QWidget *parent)
    : QWidget(parent)
    , m_stores(stores)
    , m_tabs(std::move(tabs))
{
    QWidget *tabBar = m_tabs ? m_tabs->bar(ContactsTab::backups) : nullptr;
    layOutPage(this, new YorbiAppBar({.title = QStringLiteral("Backups"), .bottom = tabBar}), nullptr);
}

} // namespace yorbi
