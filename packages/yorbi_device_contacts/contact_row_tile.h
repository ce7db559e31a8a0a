#pragma once

#include "yorbi_device_contacts/contact_avatar.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStyledItemDelegate>

#include <optional>

namespace yorbi {

// What one contact row shows: the avatar, the title, the subtitle and a chevron.
struct ContactRow
{
    AvatarLook avatar;
    double avatarRadius = 20;
    QString title;
    QString subtitle; // empty: the title line only
    std::optional<QColor> titleColour;
};

// Paints one contact row of a list view from the ContactRow under RowRole: 8 pixels above and
// below, the avatar, a 12-pixel gap, the title over the subtitle (each one line, cut with an
// ellipsis), a 4-pixel gap and the chevron. Rows only exist while on screen.
class ContactRowTile : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowRole = Qt::UserRole + 40;
    static constexpr int verticalPadding = 8;
    static constexpr int sidePadding = 16;
    static constexpr int leadingGap = 12;
    static constexpr int trailingGap = 4;
    static constexpr int chevronSize = 22;
    static constexpr int inkRadius = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The height of a row at the current text size; it does not depend on the texts.
    static int heightOf(double avatarRadius, bool withSubtitle);
    // Draws `row` into `area`, with the hover and press ink of `state`.
    static void paintRow(QPainter &painter, const QRect &area, const ContactRow &row, QStyle::State state);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace yorbi

Q_DECLARE_METATYPE(yorbi::ContactRow)
