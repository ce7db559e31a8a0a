/*
 * Builds the Duplicates tab page: its app bar carries the title and the tab bar with Duplicates
 * selected, and empty stretch fills the rest. The cache and the calling code are only stored.
 */
#include "yorbi_contact_stores/ui/duplicates_page.h"

#include "yorbi_contact_stores/ui/contacts_tabs.h"
#include "yorbi_contact_stores/ui/page_column.h"
#include "yorbi_ui/yorbi_app_bar.h"

namespace yorbi {

DuplicatesPage::DuplicatesPage(ContactsCache &cache, QString callingCode, std::shared_ptr<ContactsTabs> tabs,
                               QWidget *parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_callingCode(std::move(callingCode))
    , m_tabs(std::move(tabs))
{
    layOutPage(this, new YorbiAppBar({.title = QStringLiteral("Duplicates"), .bottom = m_tabs->bar(ContactsTab::duplicates)}),
               nullptr);
}

} // namespace yorbi
