#pragma once

#include <QColor>

namespace yorbi {

// A contact colour: a light fill and a dark outline.
struct ContactColour
{
    QColor light;
    QColor dark;

    // What to fill an avatar with under a light or a dark theme.
    QColor tint(bool darkTheme) const { return darkTheme ? dark : light; }
    // What to write the contact's name with under a light or a dark theme.
    QColor ink(bool darkTheme) const { return darkTheme ? light : dark; }
};

} // namespace yorbi
