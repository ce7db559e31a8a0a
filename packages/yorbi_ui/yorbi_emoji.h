#pragma once

#include "yorbi_ui/text_input_formatter.h"

#include <QString>

namespace yorbi {

// Makes symbols that fonts draw in black and white by default show as colour emoji, by adding
// the emoji presentation selector U+FE0F after them.
class YorbiEmoji
{
public:
    // The text with U+FE0F after every such symbol that has no selector, skin tone or keycap
    // after it; the very same string (same data) when nothing needs adding.
    static QString colour(const QString &text);
    // Applies colour while the user types, keeping the cursor and selection where they were.
    static const TextInputFormatter &formatter();
};

} // namespace yorbi
