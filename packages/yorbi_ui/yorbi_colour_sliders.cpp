#include "yorbi_ui/yorbi_colour_sliders.h"

namespace yorbi {

QString YorbiColourSliders::hex(const QColor &colour)
{
    return QStringLiteral("%1").arg(colour.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> YorbiColourSliders::parseHex(const QString &text)
{
    QString code = text.trimmed();
    if (code.startsWith(u'#'))
        code.remove(0, 1);
    if (code.size() == 3) {
        const QString shortCode = code;
        code.clear();
        for (QChar digit : shortCode)
            code.append(digit).append(digit);
    }
    if (code.size() != 6)
        return std::nullopt;
    for (QChar c : code) {
        const bool hexDigit = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hexDigit)
            return std::nullopt;
    }
    const uint value = code.toUInt(nullptr, 16);
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

} // namespace yorbi
