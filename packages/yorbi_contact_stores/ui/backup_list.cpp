/*
 * Shows a member's backups as a clickable list. The model holds ContactBackup values and gives
 * each row a date, a subtitle and a newest flag. The delegate paints each row with an icon, a bold
 * date, an elided subtitle and a "more" glyph. The view turns mouse releases into an opened or
 * menu signal. Row 0 is taken as the newest, so the list given to setBackups must be newest first.
 * The view's hit test for the more glyph uses the same `moreWidth` and 8-pixel inset as the
 * delegate, so the two must change together.
 */
#include "yorbi_contact_stores/ui/backup_list.h"

#include "yorbi_contact_stores/services/store_glyphs.h"
#include "yorbi_contact_stores/ui/backups_wording.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QMouseEvent>
#include <QPainter>

namespace yorbi {

void BackupListModel::setBackups(QList<ContactBackup> backups)
{
    // A reset tells attached views to drop every index, since the whole list is replaced.
    beginResetModel();
    m_backups = std::move(backups);
    endResetModel();
}

int BackupListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: valid parents have no children.
    return parent.isValid() ? 0 : int(m_backups.size());
}

QVariant BackupListModel::data(const QModelIndex &index, int role) const
{
    // Guards against indexes that outlived a reset.
    if (!index.isValid() || index.row() >= m_backups.size())
        return {};
    const ContactBackup &backup = m_backups.at(index.row());
    // Newest is decided by position, which is why the list must come newest first.
    const bool newest = index.row() == 0;
    switch (role) {
    case Qt::DisplayRole:
        return backup.when();
    case SubtitleRole:
        return BackupsWording::rowSubtitle(backup, newest);
    case NewestRole:
        return newest;
    case Qt::ToolTipRole:
        return QStringLiteral("More");
    default:
        return {};
    }
}

void BackupRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Saving and restoring keeps this row's pen and font changes from leaking into the next row.
    painter->save();
    const QColor text = option.palette.color(QPalette::Text);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, option.palette.color(QPalette::AlternateBase));
    // Insets of 16 pixels left and 8 right. The icon takes the first 24 pixels and the text starts
    // 40 pixels in.
    const QRect row = option.rect.adjusted(16, 0, -8, 0);
    const YorbiGlyph icon = YorbiGlyph::material(index.data(BackupListModel::NewestRole).toBool() ? StoreGlyph::cloudDone : StoreGlyph::history);
    painter->setPen(AppTheme::current().scheme().primary);
    painter->setFont(icon.font(24));
    painter->drawText(QRect(row.left(), row.top(), 24, row.height()), Qt::AlignCenter, icon.text());

    // Top and bottom insets of 10 pixels; the right side leaves room for the more glyph.
    const QRect words = row.adjusted(40, 10, -moreWidth, -10);
    QFont title = option.font;
    title.setBold(true);
    painter->setFont(title);
    painter->setPen(text);
    painter->drawText(words, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->setFont(option.font);
    // The subtitle is elided to the text width so it never runs under the more glyph.
    painter->drawText(words, Qt::AlignLeft | Qt::AlignBottom,
                      option.fontMetrics.elidedText(index.data(BackupListModel::SubtitleRole).toString(), Qt::ElideRight,
                                                    words.width()));
    const YorbiGlyph more = YorbiGlyph::material(MaterialGlyph::moreVert);
    painter->setFont(more.font(24));
    painter->drawText(QRect(row.right() - moreWidth, row.top(), moreWidth, row.height()), Qt::AlignCenter, more.text());
    painter->restore();
}

QSize BackupRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every row has the same height, as setUniformItemSizes in the view expects.
    return {option.rect.width(), rowHeight};
}

BackupListView::BackupListView(QWidget *parent)
    : QListView(parent)
{
    setItemDelegate(new BackupRowDelegate(this));
    setMouseTracking(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void BackupListView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler runs first, so QListView's own click handling is kept.
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    const QRect rect = visualRect(index);
    // The strip starts where paint draws the glyph and reaches the row's edge, including the
    // 8-pixel inset.
    const bool onMore = event->position().x() >= rect.right() - 8 - BackupRowDelegate::moreWidth;
    // A right click anywhere, or a left click on the strip, asks for the menu with the row's rect
    // for placing it. Any other left click opens the row; other buttons do nothing.
    if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && onMore))
        Q_EMIT menuAsked(index.row(), rect);
    else if (event->button() == Qt::LeftButton)
        Q_EMIT opened(index.row());
}

} // namespace yorbi
