/*
 * Keeps the two settings of the contacts area in one process-wide instance. load reads them from
 * the preferences store, and each setter changes the field and notifies listeners before it tries
 * the write. The sort is stored by its name. byLastName compares the lowercased last word of each
 * name and falls back to the display order on a tie.
 */
#include "yorbi_contact_stores/services/contacts_settings.h"

#include "core/debug_log.h"
#include "platform/preferences_store.h"
#include "yorbi_device/models/contact_entry.h"

#include <QRegularExpression>

namespace yorbi {

namespace {

// For "  Ann  van Berg " the words are Ann, van and Berg, and the result is "berg". A name made
// only of blanks gives an empty string, which sorts before every word.
QString lastWordLowered(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last().toLower();
}

} // namespace

ContactsSettings &ContactsSettings::instance()
{
    static ContactsSettings settings;
    return settings;
}

QCoro::Task<> ContactsSettings::load()
{
    try {
        const platform::PreferencesStore &store = platform::PreferencesStore::instance();
        m_showMembers = store.boolOr(showMembersKey, false);
        // Only the exact name of the last-name sort selects it; an unset or unknown stored string
        // gives the first-name sort.
        m_sort = store.getString(sortKey) == nameOf(ContactSort::lastName) ? ContactSort::lastName
                                                                           : ContactSort::firstName;
        notifyListeners();
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("contacts settings"), error);
    }
    co_return;
}

QCoro::Task<> ContactsSettings::setSort(ContactSort sort)
{
    m_sort = sort;
    notifyListeners();
    try {
        (void)platform::PreferencesStore::instance().setString(sortKey, nameOf(sort));
    } catch (const std::exception &) {
        // The sort stays in force for this run.
    }
    co_return;
}

QCoro::Task<> ContactsSettings::setShowMembers(bool show)
{
    m_showMembers = show;
    notifyListeners();
    try {
        (void)platform::PreferencesStore::instance().setBool(showMembersKey, show);
    } catch (const std::exception &) {
        // The choice stays in force for this run.
    }
    co_return;
}

QString ContactsSettings::nameOf(ContactSort sort)
{
    return sort == ContactSort::lastName ? QStringLiteral("lastName") : QStringLiteral("firstName");
}

QString ContactsSettings::labelOf(ContactSort sort)
{
    return sort == ContactSort::lastName ? QStringLiteral("Last name") : QStringLiteral("First name");
}

int ContactsSettings::byLastName(const ContactEntry &a, const ContactEntry &b)
{
    // Both words are lowered already, so "Berg" and "berg" tie here and compareForDisplay decides
    // between them.
    const int byWord = QString::compare(lastWordLowered(a.name), lastWordLowered(b.name), Qt::CaseSensitive);
    if (byWord != 0)
        return byWord;
    return ContactEntry::compareForDisplay(a, b);
}

} // namespace yorbi
