/*
 * Builds the menu sheet body and opens it as a bottom sheet. The sheet constructor turns
 * YorbiMenuSheetParts into a scrolling column of optional header, explanation, one Tile per item
 * and optional footer. Each Tile keeps its own copy of its YorbiMenuItem; pressing it pops the
 * navigator route with the item's value and then runs the item's onTap. showYorbiMenuSheet passes
 * either the caller's builder or one that makes this sheet to yorbiSheet, marked scrollable
 * because the sheet already has its own scroll area.
 */
#include "yorbi_ui/yorbi_menu_sheet.h"

#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_actions.h"
#include "yorbi_ui/yorbi_sheets.h"

#include "toolkit/navigator.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace yorbi {

namespace {

// Scales the label's default point size by `scale` (for example 10 pt at 1.1 becomes 11 pt), sets
// the weight and paints the text in `colour` through the WindowText palette role.
QLabel *styledLabel(const QString &text, qreal scale, QFont::Weight weight, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// One item: a rounded tinted tile; pressing it closes the sheet with the value, then runs onTap.
class Tile final : public QWidget
{
public:
    Tile(YorbiMenuItem item, QWidget *parent)
        : QWidget(parent)
        , m_item(std::move(item))
    {
        // The object name is the item's title, so each tile can be found by the text it shows.
        setObjectName(m_item.title);
        setCursor(Qt::PointingHandCursor);
        const ColorScheme &colours = AppTheme::current().scheme();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(16);
        // Destructive items use the scheme's error colour for both the circle and the title, in
        // place of the item's own colour.
        auto *circle = new YorbiIconCircle(m_item.icon, m_item.destructive ? colours.error : m_item.colour, 40, {}, this);
        // The circle lets presses through, so a press on the icon still reaches the tile's own
        // mouse handlers.
        circle->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(circle);
        auto *end = new QHBoxLayout;
        end->setSpacing(12);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(styledLabel(m_item.title, 1.1, QFont::Bold, m_item.destructive ? colours.error : colours.onSurface, this));
        // A subtitle line is added only when there is subtitle text, so single-line items stay
        // compact.
        if (!m_item.subtitle.isEmpty())
            texts->addWidget(styledLabel(m_item.subtitle, 0.85, QFont::Normal, colours.onSurfaceVariant, this));
        end->addLayout(texts, 1);
        if (!m_item.trailing.isNull()) {
            auto *trailing = new QLabel(this);
            trailing->setPixmap(m_item.trailing.icon(24, colours.onSurfaceVariant).pixmap(24, 24));
            end->addWidget(trailing);
        }
        row->addLayout(end, 1);
        // The opacity effect only changes how the tile is drawn; the press handlers below still
        // run, so a dimmed item stays pressable.
        if (m_item.dimmed) {
            auto *faint = new QGraphicsOpacityEffect(this);
            faint->setOpacity(0.45);
            setGraphicsEffect(faint);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &colours = AppTheme::current().scheme();
        QColor tint = colours.surfaceContainerHighest;
        // The tile background is the highest surface container colour at 45% alpha, drawn as a
        // 16-pixel rounded rectangle with no outline.
        tint.setAlphaF(0.45f);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(rect(), 16, 16);
    }
    // The press is accepted so that this tile, not its parent, receives the matching release.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the tile cancels the press, so dragging off a tile chooses nothing.
        if (!rect().contains(event->position().toPoint()))
            return;
        // The value and callback are copied into locals before popping, so onTap runs from a local
        // copy rather than from this tile's member. onTap still runs when no navigator is found.
        const QVariant value = m_item.value;
        const std::function<void()> onTap = m_item.onTap;
        if (toolkit::Navigator *navigator = toolkit::Navigator::of(this))
            navigator->pop(value);
        if (onTap)
            onTap();
    }

private:
    YorbiMenuItem m_item;
};

} // namespace

YorbiMenuSheet::YorbiMenuSheet(YorbiMenuSheetParts parts, QWidget *parent)
    : QWidget(parent)
{
    const ColorScheme &colours = AppTheme::current().scheme();
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    m_column = new QWidget;
    m_column->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(0);
    // The header row is built only when there is an avatar builder or a title; a subtitle alone
    // does not create it.
    if (parts.avatar || !parts.title.isEmpty()) {
        auto *header = new QHBoxLayout;
        header->setSpacing(16);
        if (parts.avatar)
            header->addWidget(parts.avatar());
        auto *texts = new QVBoxLayout;
        if (!parts.title.isEmpty()) {
            // The title uses titleColour when one is given and the scheme's onSurface colour
            // otherwise.
            QLabel *title = styledLabel(parts.title, 1.4, QFont::Bold, parts.titleColour.value_or(colours.onSurface), m_column);
            title->setObjectName(QStringLiteral("sheetTitle"));
            texts->addWidget(title);
        }
        if (!parts.subtitle.isEmpty())
            texts->addWidget(styledLabel(parts.subtitle, 0.85, QFont::Normal, colours.onSurfaceVariant, m_column));
        header->addLayout(texts, 1);
        column->addLayout(header);
        column->addSpacing(8);
    }
    if (!parts.explain.isEmpty()) {
        QLabel *explain = styledLabel(parts.explain, 1.0, QFont::Normal, colours.onSurfaceVariant, m_column);
        explain->setWordWrap(true);
        column->addWidget(explain);
        column->addSpacing(8);
    }
    // Every tile gets 4 pixels above and below, so adjacent tiles end up 8 pixels apart.
    for (const YorbiMenuItem &item : parts.items) {
        column->addSpacing(4);
        column->addWidget(new Tile(item, m_column));
        column->addSpacing(4);
    }
    if (!parts.footer.isEmpty()) {
        QLabel *footer = styledLabel(parts.footer, 0.85, QFont::Normal, colours.onSurfaceVariant, m_column);
        footer->setWordWrap(true);
        column->addSpacing(8);
        column->addWidget(footer);
    }
    // The column is handed to the scroll area only after it is filled, and the scroll area then
    // owns it.
    scroll->setWidget(m_column);
}

QSize YorbiMenuSheet::sizeHint() const
{
    // Reports the full column height plus 2 pixels, not the scroll area's own hint, so the
    // enclosing sheet can size itself to the content.
    return m_column->sizeHint() + QSize(0, 2);
}

QCoro::Task<QVariant> showYorbiMenuSheet(QWidget *context, YorbiMenuSheetOptions options)
{
    std::function<QWidget *()> builder = options.builder;
    // Without a caller builder, the parts are moved into the lambda once and copied into a new
    // YorbiMenuSheet on each call.
    if (!builder)
        builder = [parts = std::move(options.parts)] { return new YorbiMenuSheet(parts); };
    YorbiSheetOptions sheet;
    // scrollable is set because YorbiMenuSheet already scrolls; this stops yorbiSheet from
    // wrapping it in a second scroll view.
    sheet.scrollable = true;
    sheet.dragHandle = true;
    return yorbiSheet(context, std::move(builder), sheet);
}

} // namespace yorbi
