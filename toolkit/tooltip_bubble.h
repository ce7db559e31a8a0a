#pragma once

#include "platform/clock.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QObject>
#include <QPointer>

#include <chrono>

class QLabel;

namespace yorbi::toolkit {

// How the bubble looks and when it shows; the theme sets it.
struct TooltipLook
{
    std::chrono::milliseconds wait{300};
    int verticalOffset = 56;  // from the target's centre to the near edge of the bubble
    int sideMargin = 16;      // kept free at the window's left and right
    QMargins padding{16, 8, 16, 8};
    int radius = 16;
    QColor background{0x1f, 0x1f, 0x1f};
    QColor foreground{Qt::white};
    QColor shadow{0, 0, 0, 0x40};
    int shadowBlur = 8;
    QFont font;
};

// Shows a widget's toolTip() in our own bubble in place of Qt's tooltip window: after the wait
// on the platform clock, above the widget when there is room, else below it. A press, a key or
// leaving the widget hides it. Because the hint stays the widget's toolTip(), any code can find
// every hint of a screen.
class TooltipBubble : public QObject
{
    Q_OBJECT
public:
    static TooltipBubble &instance();

    // Starts serving hints for the whole application (once; later calls do nothing).
    void install();
    void setLook(const TooltipLook &look);
    const TooltipLook &look() const { return m_look; }

    // The widget whose hint is showing, or null.
    QWidget *shownFor() const;
    QString shownText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TooltipBubble();
    void arm(QWidget *target);
    void show();
    void hide();

    TooltipLook m_look;
    bool m_installed = false;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_shownFor;
    QPointer<QLabel> m_bubble;
    platform::Timer m_timer;
};

} // namespace yorbi::toolkit
