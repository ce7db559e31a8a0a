#pragma once

#include "yorbi_device_contacts/contact_row_tile.h"

namespace yorbi {

class ContactsListView;
class ContactsListModel;

// Paints the rows of the contacts list: the section card behind its head and its contact rows,
// the contact rows through ContactRowTile, the sentence shown when nobody is, and the end gap.
class ContactsListDelegate : public ContactRowTile
{
    Q_OBJECT
public:
    static constexpr int cardRadius = 16;
    static constexpr int endGap = 24;
    static constexpr int avatarRadius = 20;

    ContactsListDelegate(ContactsListView *view, ContactsListModel *model);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintCard(QPainter &painter, const QRect &row, bool first, bool last) const;
    int contactRowHeight() const;

    ContactsListView *m_view;
    ContactsListModel *m_model;
    mutable int m_rowHeight = 0;
    mutable double m_rowHeightFactor = 0;
};

} // namespace yorbi
