#pragma once

#include <QString>

namespace yorbi {

// The fonts the kit draws with: Roboto for text, Material Icons and Font Awesome for glyphs,
// Noto Color Emoji for emoji, read from where the system's packages put them.
class AppFonts
{
public:
    // Registers the installed font files with Qt once; missing ones leave the system's fonts in use.
    static void load();
    // The family for text: Roboto when it is there, else the application's default family.
    static QString textFamily();
};

} // namespace yorbi
