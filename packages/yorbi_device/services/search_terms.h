#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <span>
#include <vector>

namespace yorbi {

// Whether a contact matches what the user typed: every term must be found in one of the texts
// or numbers; a term made of telephone characters also matches a number by its digits alone.
class SearchTerms
{
public:
    explicit SearchTerms(const QString &query);

    // The query lower-cased and cut at runs of white space, empty pieces dropped.
    static QStringList split(const QString &query);

    const QStringList &terms() const { return m_terms; }

    struct Term
    {
        QString text;   // lower case
        QString digits; // the digits of a term made only of digits and "+()-.", else empty
    };
    // The terms as the matching uses them.
    const std::vector<Term> &prepared() const { return m_prepared; }

    // `texts` may hold null or empty strings; they are skipped.
    bool matches(std::initializer_list<QStringView> texts, const QStringList &numbers) const;
    bool matches(const QStringList &texts, const QStringList &numbers) const;

private:
    bool matchesAll(std::span<const QStringView> texts, const QStringList &numbers) const;
    static bool hit(const Term &term, std::span<const QStringView> texts, const QStringList &numbers);

    QStringList m_terms;
    std::vector<Term> m_prepared;
};

} // namespace yorbi
