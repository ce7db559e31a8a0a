#pragma once

#include "yorbi_ui/hsl_colour.h"

#include <QColor>
#include <QString>

#include <optional>

namespace yorbi {

class YorbiColourSliders
{
public:
    // The colour's code: six upper-case hexadecimal digits RRGGBB, no "#", alpha dropped.
    static QString hex(const QColor &colour);
    // A code typed or stored: trimmed, one "#" dropped, three digits doubled ("abc" is "aabbcc");
    // an opaque colour, or none unless exactly six hexadecimal digits remain.
    static std::optional<QColor> parseHex(const QString &text);
};

} // namespace yorbi
