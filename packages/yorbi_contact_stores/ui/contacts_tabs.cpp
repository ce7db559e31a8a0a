/*
 * Provides tab navigation for the contacts area. ContactsTabs names and draws each tab, builds the
 * tab pages and moves the navigator between them, while ContactsTabBar is the row of tabs that
 * each page shows in its app bar. A choice made on a bar is handed back to ContactsTabs::go, which
 * pops to the contacts screen, pushes a page over it, or replaces the page shown. The bars and the
 * route builders all hold shared references to the same ContactsTabs, so it must be owned by a
 * shared_ptr before bar or go is called.
 */
#include "yorbi_contact_stores/ui/contacts_tabs.h"

#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_contact_stores/services/store_glyphs.h"
#include "yorbi_contact_stores/ui/backups_page.h"
#include "yorbi_contact_stores/ui/compare_page.h"
#include "yorbi_contact_stores/ui/duplicates_page.h"
#include "yorbi_contact_stores/ui/stores_page.h"
#include "yorbi_ui/text_style.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace yorbi {

namespace {

constexpr int barHeight = 48;
constexpr int tabIconSize = 18;

// Gives the index of tab in ContactsTabs::all. The constructor adds tabs in that same order, so
// this is also the tab's QTabBar index: for example, backups gives 2.
int positionOf(ContactsTab tab)
{
    return int(std::find(ContactsTabs::all.begin(), ContactsTabs::all.end(), tab) - ContactsTabs::all.begin());
}

} // namespace

ContactsTabs::ContactsTabs(ContactsCache &cache, ContactStores &stores, QString callingCode)
    : m_cache(cache)
    , m_stores(stores)
    , m_callingCode(std::move(callingCode))
{
}

QString ContactsTabs::labelOf(ContactsTab tab)
{
    switch (tab) {
    case ContactsTab::contacts:
        return QStringLiteral("Contacts");
    case ContactsTab::duplicates:
        return QStringLiteral("Duplicates");
    case ContactsTab::backups:
        return QStringLiteral("Backups");
    case ContactsTab::compare:
        return QStringLiteral("Compare");
    case ContactsTab::storage:
        return QStringLiteral("Storage");
    }
    return {};
}

YorbiGlyph ContactsTabs::iconOf(ContactsTab tab)
{
    switch (tab) {
    case ContactsTab::contacts:
        return YorbiGlyph::material(MaterialGlyph::contacts);
    case ContactsTab::duplicates:
        return YorbiGlyph::material(StoreGlyph::copy);
    case ContactsTab::backups:
        return YorbiGlyph::material(StoreGlyph::backup);
    case ContactsTab::compare:
        return YorbiGlyph::material(StoreGlyph::compareArrows);
    case ContactsTab::storage:
        return YorbiGlyph::material(StoreGlyph::storage);
    }
    return {};
}

QWidget *ContactsTabs::bar(ContactsTab tab)
{
    return new ContactsTabBar(shared_from_this(), tab);
}

void ContactsTabs::go(QWidget *context, ContactsTab current, ContactsTab chosen)
{
    // Choosing the tab of the page already shown does nothing.
    if (chosen == current)
        return;
    toolkit::Navigator *navigator = toolkit::Navigator::of(context);
    // Without a navigator above context, the choice is dropped.
    if (!navigator)
        return;
    // The contacts screen always lies directly below a tab page.
    if (chosen == ContactsTab::contacts) {
        navigator->pop();
        return;
    }
    // The page is built only when the route asks for it. The builder holds its own shared
    // reference, so this object lives at least as long as the builder does.
    auto route = std::make_unique<toolkit::PageRoute>(
        [self = shared_from_this(), chosen] { return self->page(chosen); });
    // From the contacts screen, the page goes on top, which leaves the contacts screen plus one
    // page.
    if (current == ContactsTab::contacts) {
        navigator->push(std::move(route));
        return;
    }
    // Between two tab pages, the shown route is replaced: for example, Backups to Compare leaves
    // the contacts screen and then Compare. If context lies in no route, the top route is
    // replaced.
    toolkit::Route *shown = toolkit::Navigator::routeOf(context);
    navigator->replace(shown ? shown : navigator->top(), std::move(route));
}

QWidget *ContactsTabs::page(ContactsTab tab)
{
    switch (tab) {
    case ContactsTab::duplicates:
        return new DuplicatesPage(m_cache, m_callingCode, shared_from_this());
    case ContactsTab::backups:
        return new BackupsPage(m_stores, shared_from_this());
    case ContactsTab::compare:
        return new ComparePage(m_stores, shared_from_this());
    case ContactsTab::storage:
        return new StoresPage(m_stores, shared_from_this());
    case ContactsTab::contacts:
        break;
    }
    // Never asked for: going to Contacts pops instead.
    return new QWidget;
}

ContactsTabBar::ContactsTabBar(std::shared_ptr<ContactsTabs> tabs, ContactsTab selected, QWidget *parent)
    : QWidget(parent)
    , m_tabs(std::move(tabs))
    , m_selected(selected)
    , m_tabBar(new QTabBar(this))
{
    auto *row = new QVBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_tabBar, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setIconSize(QSize(tabIconSize, tabIconSize));
    useTextStyle(m_tabBar, TextStyle::LabelLarge, QFont::Bold);
    // Icons are tinted once, at 18 px, with the palette's text colour at the time of construction.
    const QColor ink = palette().color(QPalette::WindowText);
    for (ContactsTab tab : ContactsTabs::all)
        m_tabBar->addTab(ContactsTabs::iconOf(tab).icon(tabIconSize, ink), ContactsTabs::labelOf(tab));
    // The selection is set before currentChanged is connected, so it does not trigger a move.
    m_tabBar->setCurrentIndex(positionOf(selected));
    connect(m_tabBar, &QTabBar::currentChanged, this, &ContactsTabBar::choose);
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ContactsTabBar::sizeHint() const
{
    // The height matches setFixedHeight, so layouts ask for exactly 48.
    return {QWidget::sizeHint().width(), barHeight};
}

void ContactsTabBar::choose(int index)
{
    // QTabBar reports -1 when it has no current tab; that and any other out-of-range index are
    // ignored.
    if (index < 0 || index >= int(ContactsTabs::all.size()))
        return;
    // The bar keeps showing its own page's tab; the chosen page brings its own bar.
    {
        // Signals are blocked so that putting the index back does not re-enter choose.
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->setCurrentIndex(positionOf(m_selected));
    }
    m_tabs->go(this, m_selected, ContactsTabs::all.at(index));
}

} // namespace yorbi
