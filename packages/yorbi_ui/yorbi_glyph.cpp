/*
 * Builds text, fonts and icons from one icon-font code point.
 */
#include "yorbi_ui/yorbi_glyph.h"

#include <QPainter>
#include <QPixmap>

namespace yorbi {

QString YorbiGlyph::text() const
{
    // A null glyph gives an empty string.
    return code ? QString::fromUcs4(&code, 1) : QString();
}

QFont YorbiGlyph::font(qreal pixels) const
{
    QFont font(family);
    // The size is at least 1 pixel. No font merging means a missing glyph does not fall back to
    // another font.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QIcon YorbiGlyph::icon(int pixels, const QColor &colour) const
{
    QPixmap pixmap(pixels * 2, pixels * 2);
    // The pixmap is twice the size with a device pixel ratio of 2, so the icon is `pixels` wide in
    // logical units yet sharp on high-density screens.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(font(pixels));
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, pixels, pixels), Qt::AlignCenter, text());
    painter.end();
    return QIcon(pixmap);
}

YorbiGlyph YorbiGlyph::material(char32_t code)
{
    return {code, QStringLiteral("Material Icons")};
}

YorbiGlyph YorbiGlyph::awesome(char32_t code)
{
    return {code, QStringLiteral("FontAwesome")};
}

} // namespace yorbi
