#include "yorbi_ui/user_characters.h"

#include <QTextBoundaryFinder>

namespace yorbi {

namespace {

bool isRegionalIndicator(char32_t code)
{
    return code >= 0x1F1E6 && code <= 0x1F1FF;
}

// The regional indicators that end right before `offset` (a flag is a pair of them).
int regionalIndicatorsBefore(const QString &text, qsizetype offset)
{
    int count = 0;
    while (offset >= 2 && text.at(offset - 1).isLowSurrogate() && text.at(offset - 2).isHighSurrogate()
           && isRegionalIndicator(QChar::surrogateToUcs4(text.at(offset - 2), text.at(offset - 1)))) {
        ++count;
        offset -= 2;
    }
    return count;
}

bool startsWithRegionalIndicator(const QString &text, qsizetype offset)
{
    return offset + 1 < text.size() && text.at(offset).isHighSurrogate() && text.at(offset + 1).isLowSurrogate()
           && isRegionalIndicator(QChar::surrogateToUcs4(text.at(offset), text.at(offset + 1)));
}

// The boundaries between user-visible characters, after the first one. Qt's finder splits a
// flag into its two regional indicators, so a boundary inside a pair is skipped here.
template<typename Visit>
void forEachCharacterEnd(const QString &text, Visit visit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position;
    while ((position = finder.toNextBoundary()) >= 0) {
        if (position < text.size() && startsWithRegionalIndicator(text, position)
            && regionalIndicatorsBefore(text, position) % 2 == 1)
            continue;
        if (!visit(position))
            return;
    }
}

} // namespace

qsizetype userCharacterCount(const QString &text)
{
    qsizetype count = 0;
    forEachCharacterEnd(text, [&count](qsizetype) {
        ++count;
        return true;
    });
    return count;
}

QString leftUserCharacters(const QString &text, qsizetype count)
{
    if (count <= 0)
        return {};
    qsizetype seen = 0;
    qsizetype end = text.size();
    forEachCharacterEnd(text, [&](qsizetype position) {
        if (++seen < count)
            return true;
        end = position;
        return false;
    });
    return text.left(end);
}

} // namespace yorbi
