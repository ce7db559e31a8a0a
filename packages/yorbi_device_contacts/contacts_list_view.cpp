/*
 * Lays widgets over some rows of a list and reports taps, long presses, Enter and context menus on
 * contact rows by row number. Row widgets are kept per Kind and repositioned after every layout,
 * geometry update and scroll. The model's rowOf finds each widget's row, and the delegate sizes
 * that row through rowWidgetHeight. A single-shot hold timer, started on press, turns a long press
 * into contactHeld. A move past the drag distance cancels it, and the release after a hold is
 * swallowed so it is not also a tap.
 */
#include "yorbi_device_contacts/contacts_list_view.h"

#include "platform/clock.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace yorbi {

using Kind = ContactsListModel::Kind;

ContactsListView::ContactsListView(ContactsListModel *model, QWidget *parent)
    : QListView(parent)
    , m_model(model)
    , m_hold(new platform::Timer(this))
{
    setModel(model);
    setUniformItemSizes(false);
    // Single-pass layout sizes every row up front; this stays cheap because contact row heights
    // come from a cache.
    setLayoutMode(QListView::SinglePass);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_hold->setSingleShot(true);
    // Emits only if the press is still pending; moving or releasing clears m_pressed or stops the
    // timer first.
    connect(m_hold, &platform::Timer::timeout, this, [this] {
        if (!m_pressed.isValid())
            return;
        m_held = true;
        Q_EMIT contactHeld(m_pressed.row());
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (isContactRow(index))
            Q_EMIT contactTapped(index.row());
    });
}

QMargins ContactsListView::marginsOf(Kind kind)
{
    switch (kind) {
    case Kind::BuiltHeader:
        return {16, 0, 16, 8};
    case Kind::SectionHead:
        return {12, 0, 12, 0};
    default:
        return {};
    }
}

void ContactsListView::setRowWidget(Kind kind, QWidget *widget)
{
    // A replaced widget is detached and hidden but not deleted; setting the same widget again
    // keeps it installed.
    if (QWidget *old = m_widgets.value(kind); old && old != widget) {
        old->removeEventFilter(this);
        old->hide();
    }
    if (!widget) {
        m_widgets.remove(kind);
    } else {
        // As a viewport child, the widget uses the same coordinates as visualRect.
        widget->setParent(viewport());
        widget->installEventFilter(this);
        m_widgets.insert(kind, widget);
    }
    scheduleDelayedItemsLayout();
}

int ContactsListView::rowWidgetHeight(Kind kind, int rowWidth) const
{
    QWidget *widget = m_widgets.value(kind);
    if (!widget)
        return 0;
    const QMargins margins = marginsOf(kind);
    const int width = std::max(0, rowWidth - margins.left() - margins.right());
    // A widget with height-for-width is measured at the row width minus its margins, so wrapping
    // text grows the row.
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return std::max(0, height) + margins.top() + margins.bottom();
}

void ContactsListView::placeRowWidgets()
{
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        QWidget *widget = it.value();
        if (!widget)
            continue;
        const int row = m_model->rowOf(it.key());
        // A kind the model has no row for keeps its widget hidden; one example is the built header
        // when nobody is shown.
        if (row < 0) {
            widget->hide();
            continue;
        }
        const QRect area = visualRect(m_model->index(row)).marginsRemoved(marginsOf(it.key()));
        widget->setGeometry(area);
        widget->show();
    }
}

void ContactsListView::doItemsLayout()
{
    // Widgets move here, after geometry updates and after scrolling, because each of these changes
    // visualRect.
    QListView::doItemsLayout();
    placeRowWidgets();
}

void ContactsListView::updateGeometries()
{
    QListView::updateGeometries();
    placeRowWidgets();
}

void ContactsListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    placeRowWidgets();
}

void ContactsListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Row heights depend on the width, so a resize needs a full relayout, not just repositioning.
    scheduleDelayedItemsLayout();
}

bool ContactsListView::eventFilter(QObject *watched, QEvent *event)
{
    // A row widget that wants another height moves every row below it.
    if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
        for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
            if (it.value() != watched)
                continue;
            // Only a height mismatch triggers a relayout, so a layout request that keeps the
            // widget's height costs nothing more.
            const int row = m_model->rowOf(it.key());
            if (row >= 0 && visualRect(m_model->index(row)).height() != rowWidgetHeight(it.key(), viewport()->width()))
                scheduleDelayedItemsLayout();
        }
    }
    return QListView::eventFilter(watched, event);
}

bool ContactsListView::isContactRow(const QModelIndex &index) const
{
    return index.isValid() && m_model->kindAt(index.row()) == Kind::Contact;
}

void ContactsListView::mousePressEvent(QMouseEvent *event)
{
    // Each press starts clean; only a left press on a contact row arms the hold timer.
    m_held = false;
    m_pressed = QPersistentModelIndex();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && isContactRow(index)) {
        m_pressed = index;
        m_pressedAt = event->position().toPoint();
        m_hold->start(std::chrono::milliseconds(holdMs));
    }
    QListView::mousePressEvent(event);
}

void ContactsListView::mouseMoveEvent(QMouseEvent *event)
{
    // Moving past the drag distance cancels the hold and forgets the press.
    if (m_hold->isActive()
        && (event->position().toPoint() - m_pressedAt).manhattanLength() > QApplication::startDragDistance()) {
        m_hold->stop();
        m_pressed = QPersistentModelIndex();
    }
    QListView::mouseMoveEvent(event);
}

void ContactsListView::mouseReleaseEvent(QMouseEvent *event)
{
    m_hold->stop();
    m_pressed = QPersistentModelIndex();
    if (m_held) {
        // The hold was the gesture; the release is no tap.
        m_held = false;
        // Skipping the base release and resetting the view's state keeps the release from becoming
        // a click.
        setState(NoState);
        viewport()->update();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void ContactsListView::keyPressEvent(QKeyEvent *event)
{
    // Enter or Return on the current contact row counts as a tap.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isContactRow(currentIndex())) {
        Q_EMIT contactTapped(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void ContactsListView::contextMenuEvent(QContextMenuEvent *event)
{
    // A keyboard menu acts on the current row and a mouse menu on the row under the pointer; both
    // are reported as a hold.
    const QModelIndex index =
        event->reason() == QContextMenuEvent::Keyboard ? currentIndex() : indexAt(event->pos());
    if (isContactRow(index))
        Q_EMIT contactHeld(index.row());
}

} // namespace yorbi
