#pragma once

#include <QString>

namespace yorbi {

// Counting and cutting text in the characters a user sees (grapheme clusters), so that a limit
// never splits a joined emoji, a flag, an accent from its letter or a surrogate pair.

qsizetype userCharacterCount(const QString &text);
// The first `count` user-visible characters of the text (all of it when it has fewer).
QString leftUserCharacters(const QString &text, qsizetype count);

} // namespace yorbi
