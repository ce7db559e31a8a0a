/*
 * Prepares a search query once and tests contacts against it. The constructor splits the
 * lower-cased query into terms and keeps the digits of the number-like ones. Matching needs every
 * term to hit some text or number. A term hits first as a case-insensitive substring, then, if it
 * is number-like, as digits inside a number's digits.
 */
#include "yorbi_device/services/search_terms.h"

#include "yorbi_device/services/phone_normalizer.h"
#include "yorbi_device/services/plain_text.h"

#include <QVarLengthArray>

#include <algorithm>

namespace yorbi {

namespace {

bool isNumberish(QStringView term)
{
    // "(555)" and "+1-555" are number-like; "555x" is not, so its digits are not kept.
    return !term.isEmpty() && std::all_of(term.begin(), term.end(), [](QChar unit) {
        const char16_t code = unit.unicode();
        return isAsciiDigit(code) || code == u'+' || code == u'(' || code == u')' || code == u'-' || code == u'.';
    });
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x80; });
}

char16_t asciiLower(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
}

// `needle` (lower case) occurs in the ASCII `haystack` lower-cased, without building that.
bool containsLowered(QStringView haystack, QStringView needle)
{
    // Callers pass terms from split, which are never empty, so needle[0] exists. A needle longer
    // than the haystack makes last negative, and nothing matches.
    const qsizetype last = haystack.size() - needle.size();
    const char16_t first = needle[0].unicode();
    for (qsizetype at = 0; at <= last; ++at) {
        if (asciiLower(haystack[at].unicode()) != first)
            continue;
        qsizetype matched = 1;
        while (matched < needle.size() && asciiLower(haystack[at + matched].unicode()) == needle[matched].unicode())
            ++matched;
        if (matched == needle.size())
            return true;
    }
    return false;
}

bool containsInLowerCase(QStringView haystack, QStringView needle)
{
    // ASCII lowering works only when the haystack has nothing else. Otherwise the text is copied
    // and lower-cased with Qt's Unicode rules, as the query was.
    if (isAscii(haystack))
        return containsLowered(haystack, needle);
    return haystack.toString().toLower().contains(needle);
}

// The digits of `number` in `digits`; the buffer spares an allocation per contact.
QStringView digitsOf(QStringView number, QVarLengthArray<char16_t, 32> &digits)
{
    digits.clear();
    for (const QChar unit : number) {
        if (isAsciiDigit(unit.unicode()))
            digits.append(unit.unicode());
    }
    return QStringView(digits.constData(), digits.size());
}

} // namespace

SearchTerms::SearchTerms(const QString &query)
    : m_terms(split(query))
{
    m_prepared.reserve(m_terms.size());
    // An empty digits string marks a term that is not number-like for hit.
    for (const QString &term : std::as_const(m_terms))
        m_prepared.push_back(Term{term, isNumberish(term) ? PhoneNormalizer::digitsOnly(term) : QString()});
}

QStringList SearchTerms::split(const QString &query)
{
    // The whole query is lowered first, so each term compares directly with lower-cased contact
    // text.
    const QString lowered = query.toLower();
    QStringList terms;
    qsizetype at = 0;
    while (at < lowered.size()) {
        while (at < lowered.size() && isWhiteSpace(lowered[at].unicode()))
            ++at;
        const qsizetype start = at;
        while (at < lowered.size() && !isWhiteSpace(lowered[at].unicode()))
            ++at;
        if (at > start)
            terms.append(lowered.sliced(start, at - start));
    }
    return terms;
}

bool SearchTerms::matches(std::initializer_list<QStringView> texts, const QStringList &numbers) const
{
    return matchesAll(std::span<const QStringView>(texts.begin(), texts.size()), numbers);
}

bool SearchTerms::matches(const QStringList &texts, const QStringList &numbers) const
{
    // Up to four views fit without a heap allocation.
    QVarLengthArray<QStringView, 4> views;
    for (const QString &text : texts)
        views.append(text);
    return matchesAll(std::span<const QStringView>(views.constData(), views.size()), numbers);
}

bool SearchTerms::matchesAll(std::span<const QStringView> texts, const QStringList &numbers) const
{
    return std::all_of(m_prepared.begin(), m_prepared.end(),
                       [&](const Term &term) { return hit(term, texts, numbers); });
}

bool SearchTerms::hit(const Term &term, std::span<const QStringView> texts, const QStringList &numbers)
{
    for (const QStringView text : texts) {
        if (!text.isEmpty() && containsInLowerCase(text, term.text))
            return true;
    }
    // Numbers are tried as text too, so a term like "(555)" can hit the typed form directly.
    for (const QString &number : numbers) {
        if (containsInLowerCase(number, term.text))
            return true;
    }
    if (term.digits.isEmpty())
        return false; // not number-like, or punctuation only
    QVarLengthArray<char16_t, 32> buffer;
    for (const QString &number : numbers) {
        const QStringView digits = digitsOf(number, buffer);
        // Query "555-12" has digits "55512". They lie inside "15551234567", the digits of "+1
        // (555) 123-4567", though "555-12" is not in its text.
        if (!digits.isEmpty() && digits.contains(term.digits))
            return true;
    }
    return false;
}

} // namespace yorbi
