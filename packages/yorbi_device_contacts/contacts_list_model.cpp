/*
 * Maps a flat row number to the kind of row shown there. The kind is computed from the Layout
 * flags and the number of shown contacts, not from stored rows. show replaces the contacts,
 * positions and layout together under one model reset. A contact row resolves through m_shown into
 * m_sorted, and the ContactRow used for painting is built on each data request.
 */
#include "yorbi_device_contacts/contacts_list_model.h"

#include "yorbi_device_contacts/contact_colours.h"
#include "yorbi_device_contacts/contact_host.h"
#include "yorbi_device_contacts/contact_row_tile.h"

#include "yorbi_device/services/phone_display.h"
#include "yorbi_ui/theme.h"

namespace yorbi {

ContactsListModel::ContactsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ContactsListModel::show(QList<ContactEntry> sorted, QList<qsizetype> shown, Layout layout)
{
    beginResetModel();
    m_sorted = std::move(sorted);
    m_shown = std::move(shown);
    m_layout = std::move(layout);
    endResetModel();
}

int ContactsListModel::firstContactRow() const
{
    // The section head follows the optional headers and contacts start one row after it. With both
    // headers set, the head is row 2 and the first contact is row 3.
    return int(m_layout.callerHeader) + int(m_layout.builtHeader) + 1;
}

int ContactsListModel::contactRowCount() const
{
    // A closed section keeps its head but lists no contact rows.
    return m_layout.sectionOpen ? int(m_shown.size()) : 0;
}

ContactsListModel::Kind ContactsListModel::kindAt(int row) const
{
    // Each present header consumes one row of `at`. With only the caller header and two open
    // contacts, rows 0 to 4 are caller header, section head, two contacts and end gap. Any row
    // past the contacts reads as EndGap, which the delegate relies on when it looks one row ahead.
    int at = row;
    if (m_layout.callerHeader && at-- == 0)
        return Kind::CallerHeader;
    // With nobody shown, the built header is skipped and the sentence takes the row after the
    // caller header.
    if (m_shown.isEmpty())
        return at == 0 ? Kind::Sentence : Kind::EndGap;
    if (m_layout.builtHeader && at-- == 0)
        return Kind::BuiltHeader;
    if (at == 0)
        return Kind::SectionHead;
    return at - 1 < contactRowCount() ? Kind::Contact : Kind::EndGap;
}

int ContactsListModel::rowOf(Kind kind) const
{
    const int afterCallerHeader = int(m_layout.callerHeader);
    const bool nobody = m_shown.isEmpty();
    switch (kind) {
    case Kind::CallerHeader:
        return m_layout.callerHeader ? 0 : -1;
    case Kind::Sentence:
        return nobody ? afterCallerHeader : -1;
    case Kind::BuiltHeader:
        return !nobody && m_layout.builtHeader ? afterCallerHeader : -1;
    case Kind::SectionHead:
        return nobody ? -1 : firstContactRow() - 1;
    case Kind::Contact:
        return nobody || contactRowCount() == 0 ? -1 : firstContactRow();
    case Kind::EndGap:
        // In both layouts the end gap is the last row.
        return rowCount() - 1;
    }
    return -1;
}

const ContactEntry &ContactsListModel::contactAt(int row) const
{
    // Valid only for contact rows: the row becomes an index into m_shown, whose value is the
    // position in m_sorted.
    return m_sorted.at(m_shown.at(row - firstContactRow()));
}

int ContactsListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_shown.isEmpty())
        return int(m_layout.callerHeader) + 2;
    return firstContactRow() + contactRowCount() + 1;
}

QVariant ContactsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Kind kind = kindAt(index.row());
    if (role == KindRole)
        return int(kind);
    if (kind == Kind::Sentence && role == Qt::DisplayRole)
        return m_layout.sentence;
    if (kind != Kind::Contact)
        return {};
    const ContactEntry &contact = contactAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return shownContactName(contact);
    if (role != ContactRowTile::RowRole)
        return {};
    // The row is built fresh on every request, decoding the photo each time. Its colours follow
    // the theme's dark mode at the moment of the request.
    const bool dark = AppTheme::current().isDark();
    const std::optional<ContactColour> colour = ContactColours::instance().of(contact.id);
    ContactRow row;
    row.avatar.name = contact.name;
    if (contact.photo && !contact.photo->isEmpty())
        row.avatar.photo = QImage::fromData(*contact.photo);
    if (colour)
        row.avatar.background = colour->tint(dark);
    row.title = shownContactName(contact);
    if (!contact.numbers.isEmpty())
        row.subtitle = displayPhone(contact.numbers.first());
    if (colour)
        row.titleColour = colour->ink(dark);
    return QVariant::fromValue(row);
}

Qt::ItemFlags ContactsListModel::flags(const QModelIndex &index) const
{
    if (index.isValid() && kindAt(index.row()) == Kind::Contact)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled;
}

} // namespace yorbi
