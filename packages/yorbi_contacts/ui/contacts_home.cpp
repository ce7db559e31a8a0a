/*
 * Builds the signed-in home screen. A search field and a members header are handed to the contacts
 * screen, along with the profile icon as its action and a refresh callback. Refresh reloads the
 * friends and merges the shared use counts.
 */
#include "yorbi_contacts/ui/contacts_home.h"

#include "yorbi_contacts/services/shared_use_counts.h"
#include "yorbi_contacts/ui/members_header.h"

#include "core/debug_log.h"
#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_contact_stores/ui/contacts_screen.h"
#include "yorbi_contact_stores/ui/contacts_settings_page.h"
#include "yorbi_profile/services/yorbi_friends.h"
#include "yorbi_profile/ui/widgets/profile_icon.h"
#include "yorbi_ui/yorbi_search_field.h"

#include <QVBoxLayout>

namespace yorbi {

namespace {

// Any failure of the merge is logged instead of thrown, because refresh starts this task without
// awaiting it.
QCoro::Task<> mergeUseCountsLogged(ContactsCache &cache)
{
    try {
        co_await mergeSharedUseCounts(cache);
    } catch (...) {
        logFailure(QStringLiteral("contacts frequency"), std::current_exception());
    }
}

// Pushes the settings page on the navigator that holds `context`; if there is none, nothing
// happens.
void openSettings(QWidget *context)
{
    if (toolkit::Navigator *navigator = toolkit::Navigator::of(context))
        navigator->push(std::make_unique<toolkit::PageRoute>([] { return new ContactsSettingsPage; }));
}

} // namespace

ContactsHome::ContactsHome(ContactsCache &cache, ContactStores &stores, QString callingCode, QWidget *parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_search(new YorbiSearchField(QString()))
    , m_header(new MembersHeader(m_search))
{
    auto *profile = new YorbiProfileIcon(openSettings, QStringLiteral("Settings"));
    // The screen calls back into `refresh` for its refresh action; the header and search field go
    // into the screen.
    m_screen = new YorbiContactsScreen(cache, stores, QStringLiteral("contacts.home"), std::move(callingCode), m_search,
                                       m_header, {profile}, [this] { refresh(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_screen);
}

void ContactsHome::refresh()
{
    YorbiFriends::instance().refresh();
    // Not awaited: the merge runs on after refresh returns.
    mergeUseCountsLogged(m_cache);
}

} // namespace yorbi
