/*
 * Builds the top bar of a screen. It is a fixed-height column: a title row holding NavButtons, the
 * leading view, the title and an action row, then an optional search block and an optional bottom
 * widget. The constructor adds a "Show hints" BarAction unless a profile icon is among the
 * actions, and the actions are added to the row only by fit. fit runs at construction and on every
 * width change: it turns the actions into BarItems, lets fitBarActions split them between the row
 * and the "More" menu, then rebuilds the row and m_menu. openMore hands m_menu to chooseFromMore.
 */
#include "yorbi_ui/yorbi_app_bar.h"

#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/nav_buttons.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/yorbi_actions.h"
#include "yorbi_ui/yorbi_hints.h"
#include "yorbi_ui/yorbi_search_field.h"
#include "yorbi_ui/yorbi_sheets.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace yorbi {

namespace {

constexpr int titleRowHeight = 56;
constexpr int searchBlockHeight = 46;

// The profile icon of the members screens carries its own hints entry in its menu.
bool isProfileIcon(const QWidget *action)
{
    // Matches the exact class name string, so a subclass with another name is not treated as a
    // profile icon.
    return qstrcmp(action->metaObject()->className(), "yorbi::YorbiProfileIcon") == 0;
}

// A BarAction always counts as 48; another view counts as its fixed width when its minimum and
// maximum widths agree, and otherwise as 48.
int itemWidth(const QWidget *action)
{
    if (qobject_cast<const BarAction *>(action))
        return 48;
    if (action->minimumWidth() == action->maximumWidth())
        return action->minimumWidth();
    return 48;
}

// The bar is held by QPointer and checked again after the await, because it can be destroyed while
// the menu is open.
QCoro::Task<> chooseFromMore(QPointer<YorbiAppBar> bar, QList<BarAction *> menu)
{
    if (!bar)
        co_return;
    QList<YorbiMenuEntry> entries;
    const QColor primary = AppTheme::current().scheme().primary;
    for (int i = 0; i < menu.size(); ++i)
        entries.append(yorbiIconMenuItem(menu.at(i)->glyph(), primary, menu.at(i)->label(), i));
    QToolButton *more = bar->moreButton();
    // The More button's rectangle in window coordinates anchors the menu.
    const QRect rect(more->mapTo(more->window(), QPoint(0, 0)), more->size());
    const QVariant chosen = co_await yorbiMenu(bar, rect, entries);
    if (!bar || !chosen.isValid())
        co_return;
    const int index = chosen.toInt();
    // The index is checked against the bar's menu list as it stands after the menu closes, and the
    // action at that position is pressed.
    if (index >= 0 && index < bar->menuActions().size())
        bar->menuActions().at(index)->press();
}

} // namespace

BarAction::BarAction(YorbiGlyph icon, QString label, std::function<void()> onPressed, QWidget *parent)
    : QToolButton(parent)
    , m_glyph(std::move(icon))
    , m_onPressed(std::move(onPressed))
{
    setIcon(m_glyph.icon(24, palette().color(QPalette::WindowText)));
    setIconSize(QSize(24, 24));
    setToolTip(label);
    setAccessibleName(label);
    setAutoRaise(true);
    setFixedSize(48, 48);
    connect(this, &QToolButton::clicked, this, &BarAction::press);
}

void BarAction::press() const
{
    if (m_onPressed)
        m_onPressed();
}

BarFit fitBarActions(const QList<BarItem> &items, int barWidth, bool hasLeading)
{
    BarFit fit;
    // 96 and 8 are always held back, and 48 more when there is a leading view; for example a 400
    // px bar with a leading view leaves 400 - 96 - 48 - 8 = 248.
    int room = barWidth - 96 - (hasLeading ? 48 : 0) - 8;
    int total = 0;
    for (const BarItem &item : items)
        total += item.width;
    // When everything fits, every index stays in the bar in order, with no -1 and no menu.
    if (total <= room) {
        for (int i = 0; i < items.size(); ++i)
            fit.bar.append(i);
        return fit;
    }

    // Room is reserved for the 48 px More button and for every view that is not a BarAction, since
    // those views never move.
    room -= 48;
    for (const BarItem &item : items) {
        if (!item.isBarAction)
            room -= item.width;
    }
    int lastBarAction = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).isBarAction)
            lastBarAction = i;
    }
    bool moving = false;
    QList<int> staying;
    // BarActions stay while 48 px remain, and once one has moved, every later one moves too, so
    // the menu keeps bar order. With 120 px left and four BarActions, the first two stay (120 → 72
    // → 24) and the last two go to the menu.
    for (int i = 0; i < items.size(); ++i) {
        if (!items.at(i).isBarAction) {
            staying.append(i);
        } else if (!moving && room >= 48) {
            room -= 48;
            staying.append(i);
        } else {
            moving = true;
            fit.menu.append(i);
        }
    }
    // When nothing moved, the bar gets no More button.
    if (fit.menu.isEmpty()) {
        fit.bar = staying;
        return fit;
    }
    // "More" stands where the last bar action stood: after the bar actions that stayed, before
    // the other views that followed it.
    for (int index : staying) {
        if (index > lastBarAction && !fit.bar.contains(-1))
            fit.bar.append(-1);
        fit.bar.append(index);
    }
    // When no view follows the BarActions, More goes last.
    if (!fit.bar.contains(-1))
        fit.bar.append(-1);
    return fit;
}

YorbiAppBar::YorbiAppBar(Parts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
{
    // m_actions is a copy of the given list, so the hints action can be inserted without touching
    // m_parts.
    m_actions = m_parts.actions;
    if (std::none_of(m_actions.begin(), m_actions.end(), isProfileIcon)) {
        auto *hints = new BarAction(YorbiGlyph::material(MaterialGlyph::helpOutline), QStringLiteral("Show hints"),
                                    [this] { YorbiHints::show(this); }, this);
        int after = -1;
        for (int i = 0; i < m_actions.size(); ++i) {
            if (qobject_cast<BarAction *>(m_actions.at(i)))
                after = i;
        }
        // Hints goes straight after the last BarAction, or at the end when there is none.
        m_actions.insert(after < 0 ? m_actions.size() : after + 1, hints);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleRow = new QWidget(this);
    titleRow->setFixedHeight(titleRowHeight);
    titleRow->setAccessibleName(m_parts.title);
    titleRow->setAccessibleDescription(QStringLiteral("header"));
    auto *row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new NavButtons(titleRow));
    if (m_parts.leading)
        row->addWidget(m_parts.leading);
    if (!m_parts.title.isEmpty()) {
        auto *title = new QLabel(m_parts.title, titleRow);
        title->setObjectName(QStringLiteral("appBarTitle"));
        useTextStyle(title, TextStyle::TitleSmall);
        // The title may shrink to nothing, so the actions keep their room as the bar narrows.
        title->setMinimumWidth(0);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addSpacing(4);
        row->addWidget(title, 1);
        row->addSpacing(8);
    } else {
        row->addStretch(1);
    }
    // The row stays empty here and only fit fills it.
    m_actionRow = new QHBoxLayout;
    m_actionRow->setSpacing(0);
    row->addLayout(m_actionRow);
    m_more = new QToolButton(titleRow);
    m_more->setObjectName(QStringLiteral("more"));
    m_more->setIcon(YorbiGlyph::material(MaterialGlyph::moreVert).icon(24, palette().color(QPalette::WindowText)));
    m_more->setIconSize(QSize(24, 24));
    m_more->setToolTip(QStringLiteral("More"));
    m_more->setAutoRaise(true);
    m_more->setFixedSize(48, 48);
    // The button stays hidden until fit moves at least one action into the menu.
    m_more->hide();
    connect(m_more, &QToolButton::clicked, this, &YorbiAppBar::openMore);
    // Every action is reparented to the title row now, but only fit adds it to a layout and shows
    // it.
    for (QWidget *action : m_actions)
        action->setParent(titleRow);
    column->addWidget(titleRow);

    if (m_parts.search) {
        auto *block = new QWidget(this);
        block->setFixedHeight(searchBlockHeight);
        auto *searchRow = new QHBoxLayout(block);
        searchRow->setContentsMargins(12, 0, 12, 4);
        searchRow->addWidget(m_parts.search);
        column->addWidget(block);
    }
    if (m_parts.bottom)
        column->addWidget(m_parts.bottom);
    // A fixed vertical policy lets sizeHint, through preferredHeight, decide the height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fit();
}

int YorbiAppBar::preferredHeight(bool hasSearch, int bottomHeight)
{
    return titleRowHeight + (hasSearch ? searchBlockHeight : 0) + bottomHeight;
}

QSize YorbiAppBar::sizeHint() const
{
    const int bottom = m_parts.bottom ? m_parts.bottom->sizeHint().height() : 0;
    return {QWidget::sizeHint().width(), preferredHeight(m_parts.search != nullptr, bottom)};
}

void YorbiAppBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizes that change only the height do not refit.
    if (width() != m_fittedWidth)
        fit();
}

void YorbiAppBar::fit()
{
    m_fittedWidth = width();
    QList<BarItem> items;
    for (QWidget *action : m_actions)
        items.append({qobject_cast<BarAction *>(action) != nullptr, itemWidth(action)});
    // Before the bar has a width of its own, the window's width is used.
    const BarFit fitted = fitBarActions(items, width() > 0 ? width() : window()->width(), m_parts.leading != nullptr);

    // The items are the layout's own; the widgets they hold stay.
    while (m_actionRow->count() > 0)
        delete m_actionRow->takeAt(0);
    m_menu.clear();
    for (int index : fitted.menu) {
        // Moved actions are hidden. The static_cast holds because fitBarActions moves only items
        // marked isBarAction, and that mark came from qobject_cast.
        m_actions.at(index)->hide();
        m_menu.append(static_cast<BarAction *>(m_actions.at(index)));
    }
    for (int index : fitted.bar) {
        // An index of -1 stands for the More button.
        QWidget *shown = index < 0 ? static_cast<QWidget *>(m_more) : m_actions.at(index);
        m_actionRow->addWidget(shown);
        shown->show();
    }
    m_more->setVisible(!fitted.menu.isEmpty());
}

void YorbiAppBar::openMore()
{
    // The coroutine is started and not awaited; the current m_menu is passed to it by value.
    chooseFromMore(this, m_menu);
}

} // namespace yorbi
