/*
 * Runs a gtest fixture that shows a navigator whose first route builds the contacts screen. It
 * swaps the contacts cache's static picker for a lambda that hands over this fixture's own list.
 * The route builder keeps the search field, header and screen it creates, so tests can reach them.
 * Tests count how often the picker ran and how often the screen's reload callback fired. The
 * destructor clears both static hooks, because the picker lambda captures `this`.
 */
#pragma once

#include "yorbi_contact_stores/services/contact_stores.h"
#include "yorbi_contact_stores/ui/contacts_screen.h"
#include "yorbi_contact_stores/ui/contacts_tabs.h"

#include "platform/memory_preferences_store.h"
#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_ui/yorbi_search_field.h"

#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace yorbi::test {

// Finishes at once with `filled`, so the cache sees success only when contacts were handed over.
inline QCoro::Task<bool> answerPick(bool filled)
{
    co_return filled;
}

// A shown navigator whose home page is the contacts screen, over a cache whose source hands it
// `sourceContacts` (nothing picked while that is empty) and counts how often it was read.
class ContactsScreenTest : public ::testing::Test
{
public:
    explicit ContactsScreenTest(QList<RawContact> source = {})
        : sourceContacts(std::move(source))
    {
        platform::PreferencesStore::setInstanceForTesting(&prefs);
        // A static hook on ContactsCache, so it must be reset in the destructor. Counting every
        // call lets tests prove that refreshing or resorting reads nothing new.
        ContactsCache::pickContacts = [this](VCardContactsRepository &repository) {
            ++sourceReads;
            // With an empty source, nothing is handed over and the pick answers false, which the
            // screen shows as its error state.
            if (!sourceContacts.isEmpty())
                repository.useServerContacts(sourceContacts);
            return answerPick(!sourceContacts.isEmpty());
        };
        navigator.resize(900, 700);
        navigator.show();
        // The builder runs when the navigator builds the page. Its raw pointers stay valid only
        // while that route lives.
        navigator.push(std::make_unique<toolkit::PageRoute>([this] {
            search = new YorbiSearchField(QString());
            header = new QWidget;
            header->setObjectName(QStringLiteral("header"));
            // The reload callback only counts calls. The key shows up in the list's fold key, as
            // "contacts.home" plus ".others".
            screen = new YorbiContactsScreen(cache, stores, QStringLiteral("contacts.home"), QStringLiteral("1"),
                                             search, header, actions, [this] { ++reloads; });
            return screen;
        }));
    }
    ~ContactsScreenTest() override
    {
        ContactsCache::pickContacts = nullptr;
        platform::PreferencesStore::setInstanceForTesting(nullptr);
    }

    QWidget *topContent() const { return navigator.top()->content(); }
    int depth() const { return int(navigator.routes().size()); }
    ContactsTabBar *barOnTop() const { return topContent()->findChild<ContactsTabBar *>(); }

    // Clicks the tab on the tab bar of the page on top.
    void tapTab(ContactsTab tab) const
    {
        QTabBar *tabs = barOnTop()->tabBar();
        // The tab bar index is taken as the tab's position in ContactsTabs::all, so that order
        // must match the bar's order.
        const int index = int(std::find(ContactsTabs::all.begin(), ContactsTabs::all.end(), tab) - ContactsTabs::all.begin());
        // Clicking the centre of the tab's rect goes through the bar's real mouse handling rather
        // than setting the index directly.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    platform::MemoryPreferencesStore prefs;
    ContactsCache cache;
    ContactStores stores{cache};
    QList<QWidget *> actions;
    QList<RawContact> sourceContacts;
    int sourceReads = 0;
    int reloads = 0;
    // Declared after the cache, stores and counters, so it is destroyed before the objects its
    // route handed to the screen.
    toolkit::Navigator navigator;
    YorbiContactsScreen *screen = nullptr;
    YorbiSearchField *search = nullptr;
    // A QPointer, so tests can tell whether the screen's widget tree deleted the header.
    QPointer<QWidget> header;
};

} // namespace yorbi::test
