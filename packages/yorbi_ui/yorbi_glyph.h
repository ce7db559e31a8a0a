#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

namespace yorbi {

// One glyph of an icon font (Material Icons, or Font Awesome for the solid chat glyphs).
struct YorbiGlyph
{
    char32_t code = 0;
    QString family;

    bool isNull() const { return code == 0; }
    QString text() const;
    // The glyph's font at `pixels`, never scaled by the text size.
    QFont font(qreal pixels) const;
    // The glyph drawn in `colour` on a square of `pixels`, for buttons and actions.
    QIcon icon(int pixels, const QColor &colour) const;

    static YorbiGlyph material(char32_t code);
    static YorbiGlyph awesome(char32_t code);
};

// The Material Icons code points the kit uses.
namespace MaterialGlyph {
constexpr char32_t helpOutline = 0xE8FD;
constexpr char32_t moreVert = 0xE5D4;
constexpr char32_t timer = 0xE425;
constexpr char32_t allInclusive = 0xEB3D;
constexpr char32_t close = 0xE5CD;
constexpr char32_t visibility = 0xE8F4;
constexpr char32_t visibilityOff = 0xE8F5;
constexpr char32_t search = 0xE8B6;
constexpr char32_t touchApp = 0xE913;
constexpr char32_t check = 0xE5CA;
constexpr char32_t call = 0xE0B0;
constexpr char32_t logout = 0xE9BA;
constexpr char32_t settings = 0xE8B8;
constexpr char32_t share = 0xE80D;
constexpr char32_t autoAwesome = 0xE65F;
constexpr char32_t contacts = 0xE0BA;
constexpr char32_t accountCircle = 0xE853;
constexpr char32_t verifiedUser = 0xE8E8;
constexpr char32_t personAdd = 0xE7FE;
constexpr char32_t logIn = 0xEA77;
constexpr char32_t errorOutline = 0xE001;
} // namespace MaterialGlyph

} // namespace yorbi
