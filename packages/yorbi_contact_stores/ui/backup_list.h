#pragma once

#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

namespace yorbi {

// The backups as rows, newest first; the first is the newest.
class BackupListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, NewestRole };

    using QAbstractListModel::QAbstractListModel;

    void setBackups(QList<ContactBackup> backups);
    const QList<ContactBackup> &backups() const { return m_backups; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<ContactBackup> m_backups;
};

// Paints a backup row: icon, bold time, subtitle and the "More" mark at the end.
class BackupRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 64;
    static constexpr int moreWidth = 48;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The list of backup rows: a press on a row opens it, one on its "More" mark (or a right click)
// asks for its menu.
class BackupListView : public QListView
{
    Q_OBJECT
public:
    explicit BackupListView(QWidget *parent = nullptr);

Q_SIGNALS:
    void opened(int row);
    void menuAsked(int row, QRect rowRect);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace yorbi
