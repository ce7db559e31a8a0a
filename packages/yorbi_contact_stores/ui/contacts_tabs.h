#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QTabBar;

namespace yorbi {

class ContactStores;
class ContactsCache;

// The tabs of the contacts area, in the order the tab bar shows them.
enum class ContactsTab { contacts, duplicates, backups, compare, storage };

// Moves between the tabs of the contacts area. Every tab page but the contacts screen is pushed
// over the contacts screen, or replaces the tab page shown, so at most one lies above it.
// One is made per contacts screen; the pages it opens share it for their tab bars.
class ContactsTabs : public std::enable_shared_from_this<ContactsTabs>
{
public:
    static constexpr std::array<ContactsTab, 5> all{ContactsTab::contacts, ContactsTab::duplicates,
                                                    ContactsTab::backups, ContactsTab::compare,
                                                    ContactsTab::storage};

    ContactsTabs(ContactsCache &cache, ContactStores &stores, QString callingCode);

    static QString labelOf(ContactsTab tab);
    static YorbiGlyph iconOf(ContactsTab tab);

    // The tab bar of the page that stands for `tab`, for the bottom of its app bar.
    QWidget *bar(ContactsTab tab);
    // Moves from the page of `current`, which shows `context`, to the page of `chosen`.
    void go(QWidget *context, ContactsTab current, ContactsTab chosen);

private:
    QWidget *page(ContactsTab tab);

    ContactsCache &m_cache;
    ContactStores &m_stores;
    QString m_callingCode;
};

// The row of tabs under a tab page's app bar, 48 high; the selected tab stays selected, and
// choosing another one goes there.
class ContactsTabBar : public QWidget
{
    Q_OBJECT
public:
    ContactsTabBar(std::shared_ptr<ContactsTabs> tabs, ContactsTab selected, QWidget *parent = nullptr);

    ContactsTab selected() const { return m_selected; }
    QTabBar *tabBar() const { return m_tabBar; }
    QSize sizeHint() const override;

private:
    void choose(int index);

    std::shared_ptr<ContactsTabs> m_tabs;
    ContactsTab m_selected;
    QTabBar *m_tabBar;
};

} // namespace yorbi
