/*
 * Collects the widgets on the current screen that have a tooltip, are visible, are not faded to
 * zero and are mostly uncovered, then shows them as callouts in a popup overlay. find() turns each
 * widget into a Hint whose rect is in window coordinates and passes the list through addHint and
 * sortHints. show() shifts the rects into the root navigator's coordinates and pushes a modal
 * popup whose content is HintsView. HintsView stores no positions: it recomputes the layout with
 * layoutHints on every paint and click, and keeps only the index of the selected label. Hints that
 * get no label become numbered badges listed in a box; a tap outside a label, or Escape, pops the
 * route.
 */
#include "yorbi_ui/yorbi_hints.h"

#include "yorbi_ui/notification_bar.h"
#include "yorbi_ui/root_navigator.h"
#include "yorbi_ui/yorbi_glyph.h"

#include "toolkit/modal_route.h"
#include "toolkit/navigator.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QTextOption>

#include <cmath>

namespace yorbi {

namespace {

constexpr int maxListed = 8;
const QString closeText = QStringLiteral("Tap anywhere to close hints");

// True when the widget, or any ancestor up to and including window, is hidden or has an opacity
// effect at exactly zero. The isVisibleTo test is skipped for the window itself, and the walk
// stops at window, so effects above it are ignored.
bool invisible(const QWidget *widget, const QWidget *window)
{
    if (!widget->isVisibleTo(window) && widget != window)
        return true;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->isVisible())
            return true;
        // Only an opacity of exactly 0.0 counts, so a widget midway through a fade, even at 0.01,
        // still counts as visible.
        if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect()); fade && fade->opacity() == 0.0)
            return true;
        if (w == window)
            break;
    }
    return false;
}

// At least 6 of 9 sample points reach the widget (or something inside it).
bool onTop(const QWidget *widget, const QRectF &rect, QWidget *window)
{
    // The points sit on a 3×3 grid at one sixth, one half and five sixths of the rect. A point
    // hits when the topmost widget there is the widget itself, a descendant of it, or one of its
    // ancestors.
    int hits = 0;
    int tested = 0;
    for (double fy : {1.0 / 6, 0.5, 5.0 / 6}) {
        for (double fx : {1.0 / 6, 0.5, 5.0 / 6}) {
            const QPoint point(int(rect.left() + rect.width() * fx), int(rect.top() + rect.height() * fy));
            const QWidget *top = window->childAt(point);
            // childAt gives null over bare window background, and the window is then used instead.
            // Because the window is an ancestor of every widget in it, such points count as hits.
            if (!top && window->rect().contains(point))
                top = window;
            if (top && (top == widget || widget->isAncestorOf(top) || top->isAncestorOf(widget)))
                ++hits;
            ++tested;
            // Stops early in both directions. It returns true at the sixth hit, and false once the
            // points left cannot reach six; for example, four misses in a row leave only five
            // points.
            if (hits >= 6)
                return true;
            if (hits + (9 - tested) < 6)
                return false;
        }
    }
    return hits >= 6;
}

// The pixel size is rounded and kept at least 1, so a zero or negative size from the layout still
// gives a usable font.
QFont labelFont(qreal pixels)
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setWeight(QFont::Bold);
    return font;
}

QFont listFont(qreal pixels)
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setWeight(QFont::DemiBold);
    return font;
}

// This is the measuring callback given to layoutHints. A negative maxWidth means a single line at
// its natural width. Otherwise the text is wrapped and centred within maxWidth, and the height is
// capped at three line spacings, so text that wraps to five lines is measured as three.
QSizeF measureLabel(const QString &text, qreal pixels, qreal maxWidth)
{
    const QFontMetricsF metrics(labelFont(pixels));
    if (maxWidth < 0)
        return {metrics.horizontalAdvance(text), metrics.height()};
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text);
    return {bounds.width(), std::min(bounds.height(), 3 * metrics.lineSpacing())};
}

// Filled from the tooltip palette in the constructor and never updated after that.
struct HintsColours
{
    QColor bubble;
    QColor text;
};

// The overlay: scrim, outlines, pointers, labels, badges, list box and the close pill.
class HintsView final : public QWidget
{
public:
    // The hints must already be in this view's coordinates, which show() ensures. StrongFocus lets
    // the view take keyboard focus so Escape reaches keyPressEvent.
    HintsView(QList<Hint> hints, QMarginsF insets)
        : m_hints(std::move(hints))
        , m_insets(insets)
    {
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("hintsOverlay"));
        m_colours.bubble = palette().color(QPalette::ToolTipBase);
        m_colours.text = palette().color(QPalette::ToolTipText);
    }

    QSize sizeHint() const override
    {
        // Uses the size of the widget two levels up when there is one, and 800×600 otherwise.
        return parentWidget() && parentWidget()->parentWidget() ? parentWidget()->parentWidget()->size() : QSize(800, 600);
    }

    HintsLayout currentLayout() const
    {
        // Recomputed from the current size on every call, so after a resize both painting and hit
        // testing use the new placement.
        return layoutHints(m_hints, size(), m_insets, 16, 14, measureLabel);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    // Accepting the press makes Qt deliver the matching release to this view.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

    // A release over a label selects that hint and repaints. A release anywhere else closes the
    // overlay. When labels overlap, the lowest index wins.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const HintsLayout layout = currentLayout();
        for (qsizetype i = 0; i < layout.placed.size(); ++i) {
            if (layout.placed.at(i).label && layout.placed.at(i).label->contains(event->position())) {
                // Entries of layout.placed are read with the same index as m_hints, both here and
                // when painting.
                m_selected = int(i);
                update();
                return;
            }
        }
        close();
    }

    void paintEvent(QPaintEvent *) override
    {
        const HintsLayout layout = currentLayout();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 35% black scrim over the whole view, drawn before the outlines and labels.
        painter.fillRect(rect(), QColor(0, 0, 0, int(0.35 * 255)));
        QColor outline(Qt::white);
        outline.setAlphaF(0.9f);
        // Every placement gets an outline 2 px outside its target. Only placements with a label
        // also get a pointer.
        for (const HintPlacement &placement : layout.placed) {
            painter.setPen(QPen(outline, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(placement.target.adjusted(-2, -2, 2, 2), 8, 8);
            if (placement.label)
                paintPointer(painter, pointerFor(*placement.label, placement.target, placement.side));
        }

        // The selected label is appended last, so it is painted over any labels it overlaps.
        QList<int> order;
        for (int i = 0; i < layout.placed.size(); ++i) {
            if (layout.placed.at(i).label && i != m_selected)
                order.append(i);
        }
        // m_selected is checked against the current layout because it survives resizes that can
        // change the placements.
        if (m_selected >= 0 && m_selected < layout.placed.size() && layout.placed.at(m_selected).label)
            order.append(m_selected);
        painter.setFont(labelFont(layout.labelFontPixels));
        for (int i : order) {
            const QRectF label = *layout.placed.at(i).label;
            painter.setPen(i == m_selected ? QPen(Qt::white, 1.5) : Qt::NoPen);
            painter.setBrush(m_colours.bubble);
            painter.drawRoundedRect(label, 12, 12);
            painter.setPen(m_colours.text);
            QTextOption option(Qt::AlignCenter);
            option.setWrapMode(QTextOption::WordWrap);
            painter.drawText(label.adjusted(12, 6, -12, -6), m_hints.at(i).message, option);
        }

        // Badges are numbered 1, 2, … in placement order among the unlabelled hints. number counts
        // all of them, including those past maxListed, which is what the "and N more" line relies
        // on.
        QStringList listed;
        int number = 0;
        for (int i = 0; i < layout.placed.size(); ++i) {
            if (layout.placed.at(i).label)
                continue;
            ++number;
            const QRectF badge(badgeCorner(layout.placed.at(i).target, size()), QSizeF(20, 20));
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(m_colours.bubble);
            painter.drawEllipse(badge);
            // The badge font is built again on each pass, because the label font was set on the
            // painter earlier.
            QFont small;
            small.setPixelSize(11);
            small.setWeight(QFont::Bold);
            painter.setFont(small);
            painter.setPen(m_colours.text);
            painter.drawText(badge, Qt::AlignCenter, QString::number(number));
            if (number <= maxListed)
                listed.append(QString::number(number) + QStringLiteral(" · ") + m_hints.at(i).message);
        }
        if (layout.listBox) {
            if (number > maxListed)
                listed.append(QStringLiteral("and ") + QString::number(number - maxListed) + QStringLiteral(" more"));
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_colours.bubble);
            painter.drawRoundedRect(*layout.listBox, 12, 12);
            painter.setFont(listFont(layout.listFontPixels));
            painter.setPen(m_colours.text);
            const QFontMetricsF metrics(painter.font());
            // Eight pixels of padding at the top and bottom, with the rest split evenly between
            // the lines. For example, a box 116 px high with 4 lines gives 25 px per line; a box
            // of 16 px or less gives 0.
            const qreal line = layout.listBox->height() > 16 ? (layout.listBox->height() - 16) / listed.size() : 0;
            for (qsizetype i = 0; i < listed.size(); ++i) {
                const QRectF lineRect(layout.listBox->left() + 12, layout.listBox->top() + 8 + i * line,
                                      layout.listBox->width() - 24, line);
                // Each line is elided to the box width minus 12 px on each side.
                painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter,
                                 metrics.elidedText(listed.at(i), Qt::ElideRight, lineRect.width()));
            }
        }
        // The close pill is painted last, so it lies above labels and the list.
        paintClosePill(painter);
    }

private:
    // d is the length of start→end projected onto direction. The triangle's base is 12 px wide at
    // start, and its tip is at most 7 px along direction. A connecting line from the tip to end is
    // drawn only when d exceeds 8. For example, d = 5 puts the tip at 5 with no line; d = 20 puts
    // the tip at 7 and draws a line from 7 to 20.
    void paintPointer(QPainter &painter, const HintPointer &pointer)
    {
        const QPointF along = pointer.end - pointer.start;
        const qreal d = along.x() * pointer.direction.x() + along.y() * pointer.direction.y();
        const QPointF tip = pointer.start + pointer.direction * std::min<qreal>(d, 7);
        if (d > 8) {
            painter.setPen(QPen(m_colours.bubble, 2));
            painter.drawLine(tip, pointer.end);
        }
        // direction rotated by 90°, used to spread the triangle's base 6 px to each side of start.
        const QPointF across(-pointer.direction.y(), pointer.direction.x());
        QPainterPath triangle;
        triangle.moveTo(pointer.start + across * 6);
        triangle.lineTo(pointer.start - across * 6);
        triangle.lineTo(tip);
        triangle.closeSubpath();
        painter.fillPath(triangle, m_colours.bubble);
    }

    void paintClosePill(QPainter &painter)
    {
        QFont font;
        font.setWeight(QFont::DemiBold);
        const QFontMetricsF metrics(font);
        // The width is 16 px left padding, an 18 px glyph, an 8 px gap, the text width and 16 px
        // right padding. The pill is centred horizontally and sits 16 px above the bottom inset.
        const qreal width = 16 + 18 + 8 + metrics.horizontalAdvance(closeText) + 16;
        const qreal height = std::max<qreal>(metrics.height(), 18) + 16;
        const QRectF pill((this->width() - width) / 2, this->height() - m_insets.bottom() - 16 - height, width, height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colours.bubble);
        painter.drawRoundedRect(pill, height / 2, height / 2);
        const YorbiGlyph touch = YorbiGlyph::material(MaterialGlyph::touchApp);
        painter.setFont(touch.font(18));
        painter.setPen(m_colours.text);
        painter.drawText(QRectF(pill.left() + 16, pill.top(), 18, pill.height()), Qt::AlignCenter, touch.text());
        painter.setFont(font);
        // The text starts 42 px in (16 + 18 + 8) and has width − 58 (42 + 16 right padding) to fit
        // in.
        painter.drawText(QRectF(pill.left() + 42, pill.top(), width - 58, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, closeText);
    }

    void close()
    {
        // The navigator is asked to pop only when this view's route is its top route, so a late
        // tap cannot pop a route pushed on top of the overlay.
        if (toolkit::Navigator *navigator = toolkit::Navigator::of(this)) {
            if (toolkit::Navigator::routeOf(this) == navigator->top())
                navigator->maybePop();
        }
    }

    QList<Hint> m_hints;
    QMarginsF m_insets;
    HintsColours m_colours;
    int m_selected = -1;
};

} // namespace

// A null context gives an empty list. The scan starts at the route's content when there is one,
// and at the whole window otherwise.
QList<Hint> YorbiHints::find(const QWidget *context)
{
    QList<Hint> hints;
    if (!context)
        return hints;
    QWidget *window = context->window();
    const QRectF screen(QPointF(0, 0), QSizeF(window->size()));
    const toolkit::Route *route = toolkit::Navigator::routeOf(context);
    QWidget *root = route && route->content() ? route->content() : window;

    // The root itself is checked first, then all of its descendants.
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString message = widget->toolTip().trimmed();
        if (message.isEmpty() || widget->width() <= 0 || widget->height() <= 0)
            continue;
        // The rect is clipped to the window, and slivers under 2 px in either direction are
        // dropped.
        const QRectF rect = QRectF(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).intersected(screen);
        if (rect.isEmpty() || rect.width() < 2 || rect.height() < 2)
            continue;
        if (invisible(widget, window) || !onTop(widget, rect, window))
            continue;
        addHint(hints, Hint{message, rect});
    }
    sortHints(hints);
    return hints;
}

QCoro::Task<> YorbiHints::show(QWidget *context)
{
    QPointer<QWidget> guard(context);
    if (!guard)
        co_return;
    QList<Hint> hints = find(context);
    if (hints.isEmpty()) {
        NotificationBar::show(context, QStringLiteral("No hints on this screen."));
        co_return;
    }
    toolkit::Navigator *navigator = rootNavigatorOf(context);
    if (!navigator)
        co_return;
    // Hints are in window coordinates, but the overlay lives in the navigator. For example, a
    // navigator at (0, 56) moves a hint at y = 100 to y = 44.
    const QPoint origin = navigator->mapTo(navigator->window(), QPoint(0, 0));
    for (Hint &hint : hints)
        hint.rect.translate(-origin);
    // The factory captures its own copy of the translated hints and passes empty insets.
    auto route = std::make_unique<toolkit::ModalRoute>(toolkit::Route::Kind::Popup,
                                                       [hints] { return new HintsView(hints, QMarginsF()); });
    // The route's scrim is transparent because HintsView paints its own darkening.
    route->setScrimColor(Qt::transparent);
    route->setAnchor(QPoint(0, 0));
    co_await navigator->push(std::move(route));
}

} // namespace yorbi
