#pragma once

#include "core/change_notifier.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace yorbi {

struct ContactEntry;

// The order of the contacts list.
enum class ContactSort { firstName, lastName };

// The settings of the contacts area: whether the members panel shows above the contacts, and the
// order of the contacts list. Every change notifies before it is stored, so screens follow at once.
class ContactsSettings : public ChangeNotifier
{
    Q_OBJECT
public:
    static inline const QString showMembersKey = QStringLiteral("contacts.showMembers");
    static inline const QString sortKey = QStringLiteral("contacts.sort");

    static ContactsSettings &instance();

    bool showMembers() const { return m_showMembers; }
    ContactSort sort() const { return m_sort; }

    // Reads both settings and notifies once; a failure is logged and the values in force stay.
    QCoro::Task<> load();
    // Takes the value at once; a failed write keeps it for this run only.
    QCoro::Task<> setSort(ContactSort sort);
    QCoro::Task<> setShowMembers(bool show);

    // The stored name of a sort ("firstName", "lastName") and its label ("First name", "Last name").
    static QString nameOf(ContactSort sort);
    static QString labelOf(ContactSort sort);
    // The list order by the last word of each name; ties in display order.
    static int byLastName(const ContactEntry &a, const ContactEntry &b);

private:
    ContactsSettings() = default;

    bool m_showMembers = false;
    ContactSort m_sort = ContactSort::firstName;
};

} // namespace yorbi
