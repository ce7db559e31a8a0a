#pragma once

#include <QString>
#include <QWidget>

namespace yorbi {

class ContactStores;
class ContactsCache;
class MembersHeader;
class YorbiContactsScreen;
class YorbiSearchField;

// The home screen while a member is signed in: the contacts screen with the members panel above
// the list when the setting shows it, and the profile icon as its only action. One search field
// filters both; it goes with the home screen.
class ContactsHome : public QWidget
{
    Q_OBJECT
public:
    ContactsHome(ContactsCache &cache, ContactStores &stores, QString callingCode, QWidget *parent = nullptr);

    YorbiContactsScreen *screen() const { return m_screen; }
    YorbiSearchField *search() const { return m_search; }
    MembersHeader *header() const { return m_header; }

    // Refreshes the friends and merges the shared use counts; the contacts are not read again.
    void refresh();

private:
    ContactsCache &m_cache;
    YorbiSearchField *m_search;
    MembersHeader *m_header;
    YorbiContactsScreen *m_screen;
};

} // namespace yorbi
