#pragma once

#include "yorbi_device_contacts/contacts_list_model.h"

#include <QHash>
#include <QListView>
#include <QPointer>

namespace yorbi {

namespace platform {
class Timer;
}

// The one scroll view of the contacts list. The few rows that are widgets (headers, section
// head) are placed over their rows; every contact row is painted. A tap, Enter, a long press
// or a context menu on a contact row is reported with the row.
class ContactsListView : public QListView
{
    Q_OBJECT
public:
    static constexpr int holdMs = 500;

    explicit ContactsListView(ContactsListModel *model, QWidget *parent = nullptr);

    // Shows `widget` over the row of `kind` while the model has one; null takes it off.
    // The widget becomes a child of the view; the caller still decides when it goes.
    void setRowWidget(ContactsListModel::Kind kind, QWidget *widget);
    QWidget *rowWidget(ContactsListModel::Kind kind) const { return m_widgets.value(kind); }
    // The margins around the widget of `kind` inside its row.
    static QMargins marginsOf(ContactsListModel::Kind kind);

    // The height the row of `kind` needs at `rowWidth` for its widget, margins included.
    int rowWidgetHeight(ContactsListModel::Kind kind, int rowWidth) const;
    void placeRowWidgets();
    void doItemsLayout() override;

Q_SIGNALS:
    void contactTapped(int row);
    void contactHeld(int row);

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool isContactRow(const QModelIndex &index) const;

    ContactsListModel *m_model;
    QHash<ContactsListModel::Kind, QPointer<QWidget>> m_widgets;
    platform::Timer *m_hold;
    QPersistentModelIndex m_pressed;
    QPoint m_pressedAt;
    bool m_held = false;
};

} // namespace yorbi
