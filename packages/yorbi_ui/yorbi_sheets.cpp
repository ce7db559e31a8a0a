/*
 * Opens modal routes on the root navigator of a widget and awaits the value they close with.
 * yorbiSheet wraps the built content in a SheetFrame, adding a height-capped SheetScroll first
 * unless the content scrolls itself. The frame draws the sheet surface and handle and pops its
 * route after a long enough downward drag. yorbiMenu builds a MenuBox of rows, each of which
 * closes the route with its entry's value, anchored under the given rectangle.
 */
#include "yorbi_ui/yorbi_sheets.h"

#include "yorbi_ui/root_navigator.h"

#include "toolkit/modal_route.h"
#include "toolkit/navigator.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace yorbi {

namespace {

// The minimum downward drag, in pixels, that closes a sheet.
constexpr int dragToClose = 64;

// A scroll view as tall as its content, up to 85% of the navigator's height.
class SheetScroll final : public QScrollArea
{
public:
    explicit SheetScroll(toolkit::Navigator *navigator)
        : m_navigator(navigator)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override
    {
        // The cap is 85% of the navigator's height, or 600 once the navigator is gone; for
        // example, an 800-pixel navigator gives 680, so content wanting 900 is shown as 680 and
        // scrolls.
        const int cap = m_navigator ? int(m_navigator->height() * 0.85) : 600;
        QWidget *content = widget();
        // The viewport width is used once the scroll area is laid out, and the content's preferred
        // width before that, so height-for-width content is measured at the width it will actually
        // get.
        const int inner = width() > 0 ? viewport()->width() : content->sizeHint().width();
        const int wanted = content->hasHeightForWidth() ? content->heightForWidth(inner) : content->sizeHint().height();
        // The width includes the scroll bar, because the vertical bar is always on.
        return {content->sizeHint().width() + verticalScrollBar()->sizeHint().width(), qMin(wanted, cap)};
    }

private:
    QPointer<toolkit::Navigator> m_navigator;
};

// The sheet's surface: rounded top corners, an optional drag handle; dragging it down closes it.
class SheetFrame final : public QWidget
{
public:
    SheetFrame(QWidget *content, bool dragHandle)
    {
        auto *layout = new QVBoxLayout(this);
        // The 22-pixel top margin leaves room for the 4-pixel handle drawn at y 9.
        layout->setContentsMargins(0, dragHandle ? 22 : 0, 0, 0);
        layout->addWidget(content);
        m_handle = dragHandle;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The rounded rectangle extends 24 pixels below the widget, so only the top corners show
        // as rounded.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 24), 24, 24);
        painter.fillPath(path, palette().color(QPalette::Window));
        if (m_handle) {
            QColor handle = palette().color(QPalette::WindowText);
            handle.setAlphaF(0.4f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(handle);
            painter.drawRoundedRect(QRectF(width() / 2.0 - 16, 9, 32, 4), 2, 2);
        }
    }
    // The press is recorded in global coordinates, so the measured distance does not change if the
    // sheet moves during the drag.
    void mousePressEvent(QMouseEvent *event) override { m_pressY = event->globalPosition().y(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // m_pressY of -1 means no press was recorded. The route is popped only when this sheet's
        // route is the navigator's top route, so a sheet that is covered by another route does not
        // close.
        if (m_pressY >= 0 && event->globalPosition().y() - m_pressY >= dragToClose) {
            if (toolkit::Navigator *navigator = toolkit::Navigator::of(this)) {
                if (toolkit::Navigator::routeOf(this) == navigator->top())
                    navigator->maybePop();
            }
        }
        m_pressY = -1;
    }

private:
    bool m_handle = false;
    qreal m_pressY = -1;
};

// The popup's box: rounded corners of 20 with a soft shadow.
class MenuBox final : public QWidget
{
public:
    MenuBox()
    {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 0x50));
        setGraphicsEffect(shadow);
        setMinimumWidth(200);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawRoundedRect(rect(), 20, 20);
    }
};

} // namespace

QCoro::Task<QVariant> yorbiSheet(QWidget *context, std::function<QWidget *()> builder, YorbiSheetOptions options)
{
    toolkit::Navigator *navigator = rootNavigatorOf(context);
    // With no root navigator, the task completes at once with an invalid QVariant.
    if (!navigator)
        co_return QVariant();
    QPointer<toolkit::Navigator> guarded(navigator);
    auto route = std::make_unique<toolkit::ModalRoute>(
        toolkit::Route::Kind::BottomSheet, [builder = std::move(builder), options, guarded]() -> QWidget * {
            QWidget *content = builder();
            if (!options.scrollable) {
                auto *scroll = new SheetScroll(guarded);
                scroll->setWidget(content);
                content = scroll;
            }
            return new SheetFrame(content, options.dragHandle);
        });
    co_return co_await navigator->push(std::move(route));
}

QCoro::Task<QVariant> yorbiMenu(QWidget *context, QRect globalRect, QList<YorbiMenuEntry> entries)
{
    toolkit::Navigator *navigator = rootNavigatorOf(context);
    if (!navigator)
        co_return QVariant();
    auto route = std::make_unique<toolkit::ModalRoute>(toolkit::Route::Kind::Popup, [entries]() -> QWidget * {
        auto *box = new MenuBox;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(0);
        for (const YorbiMenuEntry &entry : entries) {
            // Each row's callback captures its own entry value, so choosing a row closes the route
            // with exactly that value.
            QWidget *row = buildMenuRow(entry, [box, value = entry.value] { closeRouteOf(box, value); }, box);
            row->setObjectName(entry.label);
            column->addWidget(row);
        }
        return box;
    });
    // Just under the rectangle, from its bottom-left corner.
    route->setAnchor(navigator->mapFrom(navigator->window(), QPoint(globalRect.left(), globalRect.bottom() + 1)));
    co_return co_await navigator->push(std::move(route));
}

} // namespace yorbi
