#pragma once

#include "yorbi_device/models/contact_entry.h"

#include <QAbstractListModel>
#include <QList>

namespace yorbi {

// The rows of the contacts list from top to bottom: the caller's header, the header built for
// the shown contacts, the section head and, while the section is open, one row per shown
// contact; or a sentence in place of header and section; then the end gap. Contact rows are
// made only when a view asks for them.
class ContactsListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Kind { CallerHeader, BuiltHeader, SectionHead, Contact, Sentence, EndGap };
    static constexpr int KindRole = Qt::UserRole + 41;

    struct Layout
    {
        bool callerHeader = false;
        bool builtHeader = false;
        bool sectionOpen = true;
        QString sentence; // shown in place of headers and section when nobody is shown
    };

    explicit ContactsListModel(QObject *parent = nullptr);

    // Shows the contacts at `shown` positions of `sorted`, which stays unchanged meanwhile.
    void show(QList<ContactEntry> sorted, QList<qsizetype> shown, Layout layout);

    Kind kindAt(int row) const;
    // The row of the first row of `kind`, or -1.
    int rowOf(Kind kind) const;
    // The contact of a contact row.
    const ContactEntry &contactAt(int row) const;
    int shownCount() const { return int(m_shown.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    int firstContactRow() const;
    int contactRowCount() const;

    QList<ContactEntry> m_sorted;
    QList<qsizetype> m_shown;
    Layout m_layout;
};

} // namespace yorbi
