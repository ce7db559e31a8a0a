/*
 * Shows a route's content inside a Scrim that covers the navigator widget. createFrame() reparents
 * the content into the scrim and watches it, and layoutFrame() sizes the scrim to the area and
 * places the content by kind: a bottom sheet at the bottom centre, a popup at its anchor or
 * centred, a dialog centred inside insets. Page is turned into Dialog in the constructor. Presses
 * that miss the content, and Escape, pop the route only while it is dismissible and on top.
 */
#include "toolkit/modal_route.h"

#include "toolkit/navigator.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace yorbi::toolkit {

namespace {

constexpr int dialogInsetX = 40;
constexpr int dialogInsetY = 24;
constexpr int dialogMinWidth = 280;
constexpr int dialogMaxWidth = 560;
constexpr int sheetMaxWidth = 640;

// The dimmed layer under a modal route's content; it takes every press that misses the content.
class Scrim final : public QWidget
{
public:
    Scrim(ModalRoute *route, QWidget *parent)
        : QWidget(parent)
        , m_route(route)
    {
        // Strong focus lets the scrim receive the Escape key.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A fully transparent scrim, the popup default, draws nothing but still catches presses.
        if (m_route && m_route->scrimColor().alpha() > 0)
            QPainter(this).fillRect(rect(), m_route->scrimColor());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        dismiss();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            dismiss();
            return;
        }
        QWidget::keyPressEvent(event);
    }
private:
    void dismiss()
    {
        // A scrim under another route does not pop it, and a destroyed route leaves the QPointer
        // null.
        if (m_route && m_route->isDismissible() && m_route->navigator() && m_route->navigator()->top() == m_route)
            m_route->navigator()->maybePop();
    }

    QPointer<ModalRoute> m_route;
};

QColor defaultScrim(Route::Kind kind)
{
    return kind == Route::Kind::Popup ? QColor(Qt::transparent) : QColor(0, 0, 0, 138);
}

QSize wantedSize(const QWidget *content)
{
    // The largest of the hint, the minimum hint and the minimum size, in each dimension.
    return content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(content->minimumSize());
}

int heightAt(const QWidget *content, int width)
{
    // Never below the content's minimum height, even when heightForWidth() returns less.
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : wantedSize(content).height();
    return std::max(height, content->minimumHeight());
}

} // namespace

ModalRoute::ModalRoute(Kind kind, Builder builder, RouteSettings settings)
    : Route(std::move(builder), std::move(settings))
    , m_kind(kind == Kind::Page ? Kind::Dialog : kind)
    , m_scrimColor(defaultScrim(m_kind))
{
}

QWidget *ModalRoute::createFrame(QWidget *content, QWidget *navigatorWidget)
{
    auto *scrim = new Scrim(this, navigatorWidget);
    content->setParent(scrim);
    // A content that changes its size hint is placed again.
    content->installEventFilter(this);
    return scrim;
}

QRect ModalRoute::contentGeometry(const QRect &area) const
{
    QWidget *body = content();
    const QSize hint = wantedSize(body);
    switch (m_kind) {
    case Kind::BottomSheet: {
        const int width = std::min(area.width(), sheetMaxWidth);
        // Example: a 1000×800 area gives width 640 at x 180, with the height capped at 450 and the
        // bottom edge on the area's bottom.
        const int height = std::min(heightAt(body, width), area.height() * 9 / 16);
        return {area.left() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height};
    }
    case Kind::Popup: {
        const QSize size = hint.boundedTo(area.size());
        const QPoint wanted = m_anchor.value_or(area.center() - QPoint(size.width() / 2, size.height() / 2));
        // The content stays inside the area; for example, a 100×50 popup anchored at (380, 10) in
        // a 400×300 area moves to x 300.
        const int x = std::clamp(wanted.x(), area.left(), area.right() + 1 - size.width());
        const int y = std::clamp(wanted.y(), area.top(), area.bottom() + 1 - size.height());
        return {QPoint(x, y), size};
    }
    case Kind::Dialog:
    case Kind::Page:
        break;
    }
    const QRect room = area.adjusted(dialogInsetX, dialogInsetY, -dialogInsetX, -dialogInsetY);
    // Example: an 800×600 area leaves an inner space of 720×552; a hint 200 wide becomes 280 and
    // one 700 wide becomes 560. When the inner space is narrower than 280, the width is that inner
    // width, never below 0.
    const int width = std::clamp(hint.width(), std::min(dialogMinWidth, room.width()), std::min(dialogMaxWidth, std::max(0, room.width())));
    const int height = std::min(heightAt(body, width), std::max(0, room.height()));
    return {area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2, width, height};
}

bool ModalRoute::eventFilter(QObject *watched, QEvent *event)
{
    // Returns false, so the content still gets its own layout request.
    if (event->type() == QEvent::LayoutRequest && watched == content())
        relayout();
    return false;
}

void ModalRoute::layoutFrame(const QRect &area)
{
    frame()->setGeometry(area);
    // The content is a child of the scrim, so the area is shifted to start at the scrim's origin.
    content()->setGeometry(contentGeometry(QRect(QPoint(0, 0), area.size())));
}

} // namespace yorbi::toolkit
