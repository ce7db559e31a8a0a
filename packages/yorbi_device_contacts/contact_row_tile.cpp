/*
 * Draws one contact row and measures its height, both as static helpers and as a list delegate.
 * paint and sizeHint read the ContactRow stored under RowRole and pass it to paintRow and
 * heightOf. An index without one is left unpainted and gets an empty size. Both helpers use the
 * same paddings, avatar diameter, fonts and chevron size, so a row painted into the measured
 * height fits it.
 */
#include "yorbi_device_contacts/contact_row_tile.h"

#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace yorbi {

namespace {

constexpr char32_t chevronRight = 0xE5CC;

QFont titleFont()
{
    return yorbiFont(TextStyle::BodyLarge, QFont::Bold);
}

QFont subtitleFont()
{
    return yorbiFont(TextStyle::BodySmall);
}

} // namespace

int ContactRowTile::heightOf(double avatarRadius, bool withSubtitle)
{
    // The tallest of the text block, the avatar diameter and the chevron sets the height. For
    // example, a 22-pixel title, a 16-pixel subtitle and radius 20 give max(38, 40, 22) = 40, and
    // the row is 56.
    int text = QFontMetrics(titleFont()).height();
    if (withSubtitle)
        text += QFontMetrics(subtitleFont()).height();
    const int avatar = int(std::ceil(2 * avatarRadius));
    return std::max({text, avatar, chevronSize}) + 2 * verticalPadding;
}

void ContactRowTile::paintRow(QPainter &painter, const QRect &area, const ContactRow &row, QStyle::State state)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pressed row gets a stronger ink than a hovered or focused one; with none of these states
    // nothing is filled behind the row.
    if (state & (QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor ink = scheme.onSurface;
        ink.setAlphaF(state & QStyle::State_Sunken ? 0.12 : 0.08);
        QPainterPath splash;
        splash.addRoundedRect(QRectF(area), inkRadius, inkRadius);
        painter.fillPath(splash, ink);
    }

    const QRect inner = area.adjusted(sidePadding, verticalPadding, -sidePadding, -verticalPadding);
    const double radius = row.avatarRadius;
    // The avatar touches the left edge of the padded area. QRect::center() rounds down on
    // inclusive pixel edges, so the extra half pixel puts the centre in the true middle for even
    // heights.
    paintContactAvatar(painter, QPointF(inner.left() + radius, inner.center().y() + 0.5), radius, row.avatar);

    // Text runs from after the avatar and gap to before the chevron. The width is clamped at zero,
    // so a too-narrow row gets an empty text box rather than a negative one.
    const int textLeft = inner.left() + int(std::ceil(2 * radius)) + leadingGap;
    const int textRight = inner.right() - chevronSize - trailingGap;
    const int textWidth = std::max(0, textRight - textLeft);
    const QFont title = titleFont();
    const QFont subtitle = subtitleFont();
    const QFontMetrics titleMetrics(title);
    const QFontMetrics subtitleMetrics(subtitle);
    const int textHeight = titleMetrics.height() + (row.subtitle.isEmpty() ? 0 : subtitleMetrics.height());
    // The title, plus the subtitle when there is one, is centred as a block. A row without a
    // subtitle therefore shows its title on the middle line.
    int y = inner.top() + (inner.height() - textHeight) / 2;

    painter.setFont(title);
    painter.setPen(row.titleColour.value_or(scheme.onSurface));
    painter.drawText(QRect(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(row.title, Qt::ElideRight, textWidth));
    y += titleMetrics.height();
    if (!row.subtitle.isEmpty()) {
        painter.setFont(subtitle);
        painter.setPen(scheme.onSurfaceVariant);
        painter.drawText(QRect(textLeft, y, textWidth, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         subtitleMetrics.elidedText(row.subtitle, Qt::ElideRight, textWidth));
    }

    const YorbiGlyph chevron = YorbiGlyph::material(chevronRight);
    painter.setFont(chevron.font(chevronSize));
    painter.setPen(scheme.onSurfaceVariant);
    // QRect::right() is the last pixel column, so adding 1 makes the chevron box end exactly at
    // the padded area's right edge.
    painter.drawText(QRect(inner.right() - chevronSize + 1, inner.center().y() - chevronSize / 2, chevronSize, chevronSize),
                     Qt::AlignCenter, chevron.text());
    painter.restore();
}

void ContactRowTile::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant row = index.data(RowRole);
    if (!row.canConvert<ContactRow>())
        return;
    paintRow(*painter, option.rect, row.value<ContactRow>(), option.state);
}

QSize ContactRowTile::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant row = index.data(RowRole);
    if (!row.canConvert<ContactRow>())
        return {};
    const ContactRow shown = row.value<ContactRow>();
    return {option.rect.width(), heightOf(shown.avatarRadius, !shown.subtitle.isEmpty())};
}

} // namespace yorbi
