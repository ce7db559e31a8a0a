/*
 * Turns the device contacts and the search text into what the list shows, and tracks which
 * sections are open. Contacts are sorted first, then shownPositions filters the sorted list into
 * indexes. nobodyShownSentence supplies the text when no index remains. SectionFolds keeps open
 * state in YorbiFolds while not searching, and in a local set of toggled keys while searching.
 */
#include "yorbi_device_contacts/contacts_list_rules.h"

#include "yorbi_device/services/search_terms.h"
#include "yorbi_ui/yorbi_fold_card.h"

#include <algorithm>

namespace yorbi {

QList<ContactEntry> sortedForList(QList<ContactEntry> contacts, const ContactComparator &comparator)
{
    if (!comparator) {
        ContactEntry::sortForDisplay(contacts);
        return contacts;
    }
    // The comparator's sign becomes a less-than test, and stable_sort keeps equal contacts in
    // their incoming order.
    std::stable_sort(contacts.begin(), contacts.end(),
                     [&](const ContactEntry &a, const ContactEntry &b) { return comparator(a, b) < 0; });
    return contacts;
}

QList<qsizetype> shownPositions(const QList<ContactEntry> &sorted, const QString &searchText)
{
    const SearchTerms terms(searchText);
    QList<qsizetype> shown;
    // The reservation is only a size guess: the full count when the search has no terms, an eighth
    // of it otherwise.
    shown.reserve(terms.terms().isEmpty() ? sorted.size() : sorted.size() / 8);
    for (qsizetype at = 0; at < sorted.size(); ++at) {
        const ContactEntry &contact = sorted.at(at);
        if (terms.matches({QStringView(contact.name)}, contact.numbers))
            shown.append(at);
    }
    return shown;
}

QString nobodyShownSentence(const QString &searchText)
{
    const QString trimmed = searchText.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("No contacts on this phone.");
    return QStringLiteral("Nobody matches \"") + trimmed + QStringLiteral("\".");
}

bool isSearchActive(const QString &searchText)
{
    return !searchText.trimmed().isEmpty();
}

bool SectionFolds::isOpen(const QString &foldKey, const QString &searchText) const
{
    // While searching, sections default to open; a key toggled an odd number of times during this
    // search reads as closed.
    if (isSearchActive(searchText))
        return !m_toggledWhileSearching.contains(foldKey);
    return YorbiFolds::isOpen(foldKey, true);
}

void SectionFolds::toggle(const QString &foldKey, const QString &searchText)
{
    if (isSearchActive(searchText)) {
        // remove returns false when the key is absent, so toggling a second time takes the key
        // back out.
        if (!m_toggledWhileSearching.remove(foldKey))
            m_toggledWhileSearching.insert(foldKey);
        return;
    }
    // When nothing is stored, the section counts as open, so the first toggle closes it.
    YorbiFolds::set(foldKey, !YorbiFolds::isOpen(foldKey, true));
}

void SectionFolds::searchChanged(const QString &searchText)
{
    // Clearing only on blank text keeps toggles across edits of one search, and the next search
    // starts with every section open.
    if (!isSearchActive(searchText))
        m_toggledWhileSearching.clear();
}

} // namespace yorbi
