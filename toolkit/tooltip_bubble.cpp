/*
 * Replaces Qt's tooltip window with a rounded label placed in the target's top-level window. The
 * singleton filters every application event. Entering a widget with a toolTip arms a single-shot
 * timer, and the timeout builds and places the bubble. Leaving or hiding that widget, or any
 * press, key, wheel or touch, tears it down. m_target holds the armed widget, m_shownFor and
 * m_bubble describe what is visible, and hide clears all three.
 */
#include "toolkit/tooltip_bubble.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace yorbi::toolkit {

namespace {

class Bubble final : public QLabel
{
public:
    Bubble(const TooltipLook &look, QWidget *parent)
        : QLabel(parent)
        , m_look(look)
    {
        // Clicks on the bubble reach the widgets beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setWordWrap(true);
        setFont(look.font);
        setContentsMargins(look.padding);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, look.foreground);
        setPalette(palette);
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(look.shadow);
        shadow->setBlurRadius(look.shadowBlur);
        // A zero offset spreads the shadow evenly on every side.
        shadow->setOffset(0, 0);
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
        painter.fillPath(box, m_look.background);
        // Ended so that QLabel can open its own painter on the same widget and draw the text over
        // the filled box.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    TooltipLook m_look;
};

} // namespace

TooltipBubble::TooltipBubble()
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &platform::Timer::timeout, this, &TooltipBubble::show);
}

TooltipBubble &TooltipBubble::instance()
{
    // The constructor is private, so this is the only instance.
    static TooltipBubble bubble;
    return bubble;
}

void TooltipBubble::install()
{
    if (m_installed)
        return;
    m_installed = true;
    qApp->installEventFilter(this);
}

void TooltipBubble::setLook(const TooltipLook &look)
{
    m_look = look;
}

QWidget *TooltipBubble::shownFor() const
{
    // Stays null while the timer is only armed; m_bubble is set only by show.
    return m_bubble ? m_shownFor.data() : nullptr;
}

QString TooltipBubble::shownText() const
{
    return m_bubble ? m_bubble->text() : QString();
}

bool TooltipBubble::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Qt's own tooltip window never shows; hints go through the bubble.
        return watched->isWidgetType();
    case QEvent::Enter:
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && !widget->toolTip().isEmpty())
            arm(widget);
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        // Compared with both pointers, since a widget can be armed without a bubble showing yet.
        if (watched == m_target || watched == m_shownFor)
            hide();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // Skips hide on the frequent input events when nothing is armed or showing.
        if (m_target || m_bubble)
            hide();
        break;
    default:
        break;
    }
    return false;
}

void TooltipBubble::arm(QWidget *target)
{
    // Drops any earlier bubble and timer, so at most one hint exists at a time.
    hide();
    m_target = target;
    m_timer.start(m_look.wait);
}

void TooltipBubble::show()
{
    QWidget *target = m_target;
    // During the wait, the target may have been deleted (the QPointer is null), hidden, or had its
    // hint cleared.
    if (!target || !target->isVisible() || target->toolTip().isEmpty())
        return;
    QWidget *window = target->window();
    auto *bubble = new Bubble(m_look, window);
    bubble->setText(target->toolTip());
    // For example, a 400-wide window with a 16 margin allows 368; this is 0 when the window is
    // narrower than both margins.
    const int maxWidth = std::max(0, window->width() - 2 * m_look.sideMargin);
    bubble->setMaximumWidth(maxWidth);
    bubble->adjustSize();
    const QSize size = bubble->size();

    const QPoint centre = target->mapTo(window, QPoint(target->width() / 2, target->height() / 2));
    // Tries above first, with the lower edge verticalOffset above the centre: centre 220 gives a
    // bottom of 164. If the top would be negative, it goes below instead.
    int y = centre.y() - m_look.verticalOffset - size.height();
    if (y < 0)
        y = centre.y() + m_look.verticalOffset;
    // The max keeps the upper bound no smaller than the lower, as std::clamp requires; a bubble
    // wider than the room is pinned at sideMargin. Example: centre 200 with width 100 gives 150,
    // within [16, 284].
    const int x = std::clamp(centre.x() - size.width() / 2, m_look.sideMargin,
                             std::max(m_look.sideMargin, window->width() - m_look.sideMargin - size.width()));
    bubble->move(x, y);
    bubble->show();
    bubble->raise();
    m_bubble = bubble;
    m_shownFor = target;
}

void TooltipBubble::hide()
{
    m_timer.stop();
    m_target = nullptr;
    m_shownFor = nullptr;
    if (m_bubble)
        m_bubble->deleteLater();
    m_bubble = nullptr;
}

} // namespace yorbi::toolkit
