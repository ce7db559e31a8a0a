#pragma once

#include "yorbi_device/models/contact_entry.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace yorbi {

// The order of the contacts list: negative when the first comes first.
using ContactComparator = std::function<int(const ContactEntry &, const ContactEntry &)>;

// The contacts in list order: by `comparator`, or the display order when there is none; ties
// keep their order.
QList<ContactEntry> sortedForList(QList<ContactEntry> contacts, const ContactComparator &comparator);

// The positions in `sorted` of the contacts that the search text finds, by name and numbers.
// Filtering the sorted list gives what sorting the found contacts would.
QList<qsizetype> shownPositions(const QList<ContactEntry> &sorted, const QString &searchText);

// What the list says when it shows nobody.
QString nobodyShownSentence(const QString &searchText);

bool isSearchActive(const QString &searchText);

// Whether each section is open: the remembered state while not searching; while searching,
// open unless toggled during this search, and nothing is remembered.
class SectionFolds
{
public:
    bool isOpen(const QString &foldKey, const QString &searchText) const;
    // Flips the section; remembers the new state only when not searching.
    void toggle(const QString &foldKey, const QString &searchText);
    // Forgets the toggles of a search once the search text is blank.
    void searchChanged(const QString &searchText);

private:
    QSet<QString> m_toggledWhileSearching;
};

} // namespace yorbi
