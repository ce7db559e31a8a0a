#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include <QList>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace yorbi {

class YorbiSearchField;

// An icon action of the app bar that moves into the "More" menu when the bar is too narrow.
class BarAction : public QToolButton
{
    Q_OBJECT
public:
    BarAction(YorbiGlyph icon, QString label, std::function<void()> onPressed, QWidget *parent = nullptr);

    const YorbiGlyph &glyph() const { return m_glyph; }
    QString label() const { return toolTip(); }
    void press() const;

private:
    YorbiGlyph m_glyph;
    std::function<void()> m_onPressed;
};

// What the fitting rule needs to know of one action.
struct BarItem
{
    bool isBarAction = false;
    int width = 48;
};

// Which actions stay in the bar, in bar order, with -1 where the "More" button stands; and which
// go to its menu, in order. Indices are into the actions given.
struct BarFit
{
    QList<int> bar;
    QList<int> menu;
};
BarFit fitBarActions(const QList<BarItem> &items, int barWidth, bool hasLeading);

// The top bar of every screen: history buttons, optional leading view and title, the actions
// (with "Show hints" added and a "More" menu for what does not fit), an optional search field
// and an optional bottom bar.
class YorbiAppBar : public QWidget
{
    Q_OBJECT
public:
    struct Parts
    {
        QString title;
        YorbiSearchField *search = nullptr;
        QList<QWidget *> actions;
        QWidget *bottom = nullptr;
        QWidget *leading = nullptr;
    };

    explicit YorbiAppBar(Parts parts, QWidget *parent = nullptr);

    // 56, plus 46 with a search field, plus the bottom bar's height.
    static int preferredHeight(bool hasSearch, int bottomHeight);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The actions with "Show hints" added, in the order the fitting rule sees them.
    const QList<QWidget *> &actions() const { return m_actions; }
    QToolButton *moreButton() const { return m_more; }
    // The actions now in the "More" menu.
    QList<BarAction *> menuActions() const { return m_menu; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
    void openMore();

    Parts m_parts;
    QList<QWidget *> m_actions;
    QList<BarAction *> m_menu;
    QHBoxLayout *m_actionRow = nullptr;
    QToolButton *m_more = nullptr;
    int m_fittedWidth = -1;
};

} // namespace yorbi
