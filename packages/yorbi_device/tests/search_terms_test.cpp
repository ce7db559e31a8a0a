/*
 * Checks that SearchTerms splits a query into lower-cased terms at any white space, and that a set
 * of texts matches when every term is found in a name or a number. It also checks that
 * ContactsIndex::matching picks exactly the entries that matches picks one by one. The last test
 * builds its expectation from per-entry calls, so the index is held to that single rule.
 */
#include "yorbi_device/services/search_terms.h"

#include "yorbi_device/services/contacts_cache.h"

#include <gtest/gtest.h>

#include <vector>

using namespace yorbi;

TEST(SearchTerms, SplitsAtAnyWhiteSpace)
{
    // A run of blanks gives no empty term, and upper case folds to lower.
    EXPECT_EQ(SearchTerms::split(QStringLiteral("Ann  LEE")), (QStringList{"ann", "lee"}));
    // No-break space, em space, the byte order mark and newline all separate terms, and "Ë"
    // lower-cases to "ë".
    EXPECT_EQ(SearchTerms::split(QString::fromUtf16(u"\u00a0Zo\u00cb\u2003x\ufeffy\n")), (QStringList{QString::fromUtf16(u"zo\u00eb"), "x", "y"}));
    EXPECT_TRUE(SearchTerms::split(QStringLiteral(" \t ")).isEmpty());
    // A repeated term is kept twice, not merged.
    EXPECT_EQ(SearchTerms(QStringLiteral("a a")).terms(), (QStringList{"a", "a"}));
}

TEST(SearchTerms, MatchesWhenEveryTermHitsANameOrNumber)
{
    const struct
    {
        const char16_t *query;
        const char16_t *name;
        QStringList numbers;
        bool matches;
    } cases[] = {
        {u"", u"", {}, true},
        {u"   ", u"", {}, true},
        {u"Ann  LEE", u"Lee Annabel", {}, true},
        {u"ann zed", u"Lee Annabel", {}, false},
        {u"anne-marie", u"Anne-Marie", {}, true},
        {u"(555) 01", u"", {"+15550123"}, true},
        {u"555.0123", u"", {"+15550123"}, true},
        {u"555x0123", u"", {"+15550123"}, false},
        {u"+", u"Ann", {"+15550123"}, true},
        {u"+", u"Ann", {}, false},
        {u"+", u"A+B", {}, true},
        {u"-", u"Ann", {"+15550123"}, false},
        {u"()", u"Ann (work)", {"+15550123"}, false},
        {u"()", u"Ann ()", {"+15550123"}, true},
        {u"555", u"Room 55-5", {}, false},
        {u"55-5", u"Room 55-5", {}, true},
        {u"JOS\u00c9", u"Jos\u00e9 Garc\u00eda", {}, true},
        {u"garc\u00cdA", u"Jos\u00e9 Garc\u00eda", {}, true},
        {u"44 20", u"Bo", {"+442079460958"}, true},
        {u"(44) 2079", u"Bo", {"+1555", "+442079460958"}, true},
    };
    // As the rows show, a term of digits with "(", ")", "." or space around them is sought among a
    // number's digits. So "555.0123" hits "+15550123" but "555x0123" does not. A lone "+" hits any
    // contact with a number. Other terms must appear in the name, case and accents folded, so
    // "555" misses "Room 55-5" while "55-5" hits it.
    for (const auto &test : cases) {
        const SearchTerms terms(QString::fromUtf16(test.query));
        // The name goes in a one-item list because matches takes several texts, any of which may
        // hold a term.
        EXPECT_EQ(terms.matches({QString::fromUtf16(test.name)}, test.numbers), test.matches)
            << QString::fromUtf16(test.query).toStdString() << " / " << QString::fromUtf16(test.name).toStdString();
    }
}

TEST(SearchTerms, SkipsNullAndEmptyTexts)
{
    const SearchTerms terms(QStringLiteral("bo"));
    // A null QString and an empty one are passed over without a hit or a failure, so "Bob" alone
    // supplies the match.
    EXPECT_TRUE(terms.matches(QStringList{QString(), QString(""), QStringLiteral("Bob")}, {}));
    EXPECT_FALSE(terms.matches(QStringList{QString(), QStringLiteral("Ann")}, {}));
}

TEST(ContactsIndexSearch, FindsWhatMatchingEachEntryFinds)
{
    const auto entry = [](const char16_t *name, QStringList numbers) {
        // Each entry shares the id "id" and the same trailing fields; only the name and the
        // numbers vary.
        return ContactEntry{QStringLiteral("id"), QString::fromUtf16(name), std::move(numbers), std::nullopt, nullptr};
    };
    QList<ContactEntry> entries{entry(u"Lee Annabel", {"+15550123"}), entry(u"Anne-Marie", {}), entry(u"", {"+442079460958"}),
                                entry(u"Room 55-5", {}), entry(u"Jos\u00e9 Garc\u00eda", {"+15551234567", "+33123456789"}),
                                entry(u"Ann ()", {"+15550123"}), entry(u"A+B\nC", {"+1555"})};
    // Many alike, so that later terms are sought both through the whole texts and entry by entry.
    for (int filler = 0; filler < 60; ++filler)
        entries.append(entry(filler % 2 ? u"Zed Filler" : u"Zed", {QStringLiteral("+1999555%1").arg(filler, 4, 10, QChar(u'0'))}));
    // Each filler number is padded to four digits, so filler 7 carries "+19995550007". All sixty
    // fillers go into the index built here.
    const ContactsIndex index(entries);
    // The queries mix names, digit runs with separators, a lone "+", a name holding a newline
    // ("A+B\nC") and several terms at once.
    for (const char16_t *query : {u"", u"  ", u"ann lee", u"ann", u"(555) 01", u"555.0123", u"555x0123", u"+", u"-", u"()",
                                  u"555", u"55-5", u"GARC\u00cdA", u"44 20", u"(33) 1234", u"b c", u"a+b", u"zzz", u"5 5 5",
                                  u"+ 555 fil", u"zed 0 ann", u"+ 1 44 20", u"e 55 01"}) {
        const SearchTerms terms(QString::fromUtf16(query));
        std::vector<qsizetype> expected;
        // The expected result is the indices, in order, of every entry that SearchTerms::matches
        // accepts on its own.
        for (qsizetype at = 0; at < index.entries().size(); ++at) {
            if (terms.matches({index.entries()[at].name}, index.entries()[at].numbers))
                expected.push_back(at);
        }
        // As vectors: Qt 6.4 compares an emptied list with a null one through memcmp of a null pointer.
        const QList<qsizetype> matched = index.matching(terms);
        EXPECT_EQ(std::vector<qsizetype>(matched.begin(), matched.end()), expected) << QString::fromUtf16(query).toStdString();
    }
}
