/*
 * Wraps a child widget and watches its top-level QWindow for touch-screen events, following one
 * finger at a time through down, move and up. A press inside the wrapper starts the hold timer; if
 * the finger stays within slop of where it last rested until holdReached, the LoupeLayer shows the
 * lenses at the finger and a hint taken from the focused text field. While the lenses show, they
 * follow the finger, and a release with a hint opens that field's edit menu shortly after.
 * Scrolling the child's scroll areas past a budget ends the hold. stop() clears every piece of
 * hold state and must run before the next press can be tracked.
 */
#include "yorbi_ui/yorbi_thumb_loupe.h"

#include "yorbi_ui/loupe_layer.h"

#include "platform/clipboard.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTextEdit>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace yorbi {

namespace {

// Second look at the hint after a hold starts.
constexpr std::chrono::milliseconds hintRefreshDelay{150};
constexpr std::chrono::milliseconds editMenuDelay{200};

// What the loupe needs of a text field: where it is, what is selected, whether it takes a paste.
struct TextFieldState
{
    QWidget *field = nullptr;
    bool hasSelection = false;
    bool caretPlaced = false;
    bool readOnly = false;
};

// The text field that holds the focus or has it inside, when it is on screen.
std::optional<TextFieldState> focusedTextField()
{
    // Walks up from the focus widget, so a focused widget inside a text field still finds it; the
    // first ancestor that is a line, rich or plain text edit decides, and if that one is hidden
    // the result is nullopt rather than a search further up.
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        TextFieldState state{.field = widget};
        if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            state.hasSelection = line->hasSelectedText();
            state.caretPlaced = true;
            state.readOnly = line->isReadOnly();
        } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            state.hasSelection = text->textCursor().hasSelection();
            state.caretPlaced = true;
            state.readOnly = text->isReadOnly();
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
            state.hasSelection = plain->textCursor().hasSelection();
            state.caretPlaced = true;
            state.readOnly = plain->isReadOnly();
        } else {
            continue;
        }
        if (!widget->isVisible())
            return std::nullopt;
        return state;
    }
    return std::nullopt;
}

// Examples: a selection in a writable field with text on the clipboard gives "Release to
// copy/paste", a selection in a read-only field gives "Release to copy", a caret with no selection
// gives "Release to paste" only if pasting is possible, and anything else gives none, which also
// means no menu on release.
std::optional<QString> releaseHint(const TextFieldState &state, bool clipboardHasText)
{
    const bool canPaste = !state.readOnly && clipboardHasText;
    if (state.hasSelection)
        return canPaste ? QStringLiteral("Release to copy/paste") : QStringLiteral("Release to copy");
    if (canPaste && state.caretPlaced)
        return QStringLiteral("Release to paste");
    return std::nullopt;
}

// The field's own edit menu (copy, paste and the like), the desktop's selection toolbar.
void showEditMenu(QWidget *field)
{
    QMenu *menu = nullptr;
    // The caller owns the menu that createStandardContextMenu returns; WA_DeleteOnClose frees it
    // once it closes, and it pops up at the field's lower left corner.
    if (auto *line = qobject_cast<QLineEdit *>(field))
        menu = line->createStandardContextMenu();
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        menu = text->createStandardContextMenu();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        menu = plain->createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(field->mapToGlobal(QPoint(0, field->height())));
}

} // namespace

YorbiHoldLoupe::YorbiHoldLoupe(QWidget *child, int holdMs, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_holdMs(holdMs)
    , m_layer(new LoupeLayer(child, this))
    , m_holdTimer(this)
{
    setLayoutDirection(Qt::LeftToRight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // Single shot, so a hold is reached at most once per press.
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &platform::Timer::timeout, this, &YorbiHoldLoupe::holdReached);
}

void YorbiHoldLoupe::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
}

void YorbiHoldLoupe::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layer covers the whole wrapper, above the child.
    m_layer->setGeometry(rect());
}

// Runs on every show because the top-level window, and so its handle, can differ from the last
// show; the filter moves from the old window to the new one.
void YorbiHoldLoupe::watchWindow()
{
    QWindow *window = this->window()->windowHandle();
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // The window sees every touch point once, whether or not a widget takes it.
    if (window)
        window->installEventFilter(this);
}

bool YorbiHoldLoupe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            touched(event);
            break;
        default:
            break;
        }
    }
    // Touches are only observed here and never consumed.
    return QWidget::eventFilter(watched, event);
}

void YorbiHoldLoupe::touched(const QEvent *event)
{
    const auto *touch = static_cast<const QTouchEvent *>(event);
    // Only touch-screen points count; mouse and touchpad events are ignored.
    if (!touch->pointingDevice() || touch->pointingDevice()->type() != QInputDevice::DeviceType::TouchScreen)
        return;
    // A cancelled sequence ends the tracked finger as cancelled, so no edit menu opens.
    if (event->type() == QEvent::TouchCancel) {
        if (m_tracked)
            up(*m_tracked, true);
        return;
    }
    // One event can carry several points, each with its own state.
    for (const QEventPoint &point : touch->points()) {
        switch (point.state()) {
        case QEventPoint::Pressed: down(point.id(), point.globalPosition()); break;
        case QEventPoint::Updated: move(point.id(), point.globalPosition()); break;
        case QEventPoint::Released: up(point.id(), false); break;
        default: break;
        }
    }
}

void YorbiHoldLoupe::down(int pointer, const QPointF &position)
{
    // Only one finger is followed: a second press while one is tracked, or a press outside the
    // wrapper, is ignored.
    if (m_tracked || !rect().contains(mapFromGlobal(position).toPoint()))
        return;
    m_tracked = pointer;
    m_rest = position;
    m_holdTimer.start(std::chrono::milliseconds(m_holdMs));
}

void YorbiHoldLoupe::holdReached()
{
    if (!m_tracked || !m_rest)
        return;
    // Each hold starts with an empty scroll budget.
    m_scrolled = 0;
    showLenses(m_rest);
    m_clipboardHasText = false;
    // The first hint ignores pasting; the second adds it once the clipboard has been read.
    sayHint();
    m_clipboardHasText = platform::Clipboard::instance().hasText();
    sayHint();
    // The focus and selection may settle only after the press that started the hold.
    platform::Timer::singleShot(hintRefreshDelay, this, [this] { sayHint(); });
    // Scroll bars are watched only while lenses show; stop() drops the watches.
    followScrolling();
}

void YorbiHoldLoupe::move(int pointer, const QPointF &position)
{
    if (pointer != m_tracked)
        return;
    // Before the hold is reached, each move is measured from the last rest point: steps of 10 px
    // keep the hold because the rest point follows, while a single jump of 20 px (over slop 18)
    // ends it.
    if (!m_lens) {
        // Measured from where the finger last rested, so a slow drift keeps the hold.
        const QPointF step = position - *m_rest;
        if (std::hypot(step.x(), step.y()) > slop)
            stop();
        else
            m_rest = position;
        return;
    }
    // Once the lenses show, movement no longer cancels; the lenses and hint follow the finger.
    showLenses(position);
    sayHint();
}

void YorbiHoldLoupe::up(int pointer, bool cancelled)
{
    if (pointer != m_tracked)
        return;
    // Read before stop(), which clears m_hint.
    const bool openMenu = m_hint && !cancelled;
    stop();
    if (!openMenu)
        return;
    // The focused field is looked up again when the delay ends, and no menu opens if none is found
    // then; the timer belongs to this wrapper, so destroying it first cancels the menu.
    platform::Timer::singleShot(editMenuDelay, this, [] {
        if (const std::optional<TextFieldState> state = focusedTextField())
            showEditMenu(state->field);
    });
}

void YorbiHoldLoupe::stop()
{
    m_holdTimer.stop();
    m_tracked.reset();
    m_rest.reset();
    showLenses(std::nullopt);
    m_hint.reset();
    m_layer->setHint(std::nullopt);
    // Without the disconnects, later scrolling would still reach scrolled() and count against a
    // hold that has ended.
    for (const QMetaObject::Connection &watch : std::as_const(m_scrollWatches))
        disconnect(watch);
    m_scrollWatches.clear();
    m_scrollValues.clear();
}

void YorbiHoldLoupe::showLenses(std::optional<QPointF> position)
{
    m_lens = position;
    m_layer->setGeometry(rect());
    m_layer->showAt(position);
}

void YorbiHoldLoupe::sayHint()
{
    std::optional<QString> hint;
    if (m_lens) {
        if (const std::optional<TextFieldState> state = focusedTextField()) {
            // The field's rectangle in global coordinates, comparable with the global finger
            // position; the hint shows only while the finger is over the focused field.
            const QRectF field(state->field->mapToGlobal(QPointF(0, 0)), QSizeF(state->field->size()));
            if (field.contains(*m_lens))
                hint = releaseHint(*state, m_clipboardHasText);
        }
    }
    m_hint = hint;
    m_layer->setHint(hint);
}

void YorbiHoldLoupe::followScrolling()
{
    if (!m_child)
        return;
    // The child itself joins the list when it is a scroll area.
    QList<QAbstractScrollArea *> areas = m_child->findChildren<QAbstractScrollArea *>();
    if (auto *area = qobject_cast<QAbstractScrollArea *>(m_child))
        areas.prepend(area);
    for (QAbstractScrollArea *area : std::as_const(areas)) {
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            // The starting value is what the first scroll step is measured from.
            m_scrollValues.insert(bar, bar->value());
            m_scrollWatches.append(connect(bar, &QScrollBar::valueChanged, this, [this, bar, area](int value) {
                scrolled(bar, value, area->viewport()->height());
            }));
        }
    }
}

void YorbiHoldLoupe::scrolled(QScrollBar *bar, int value, int viewportHeight)
{
    // An unknown bar defaults to its own value, giving a step of 0.
    const int step = std::abs(value - m_scrollValues.value(bar, value));
    m_scrollValues.insert(bar, value);
    if (step == 0 || !m_lens)
        return;
    const int windowHeight = window()->height();
    // Example: a window 600 px high allows 100 px of total scrolling; steps of 40 and then 70 sum
    // to 110 and end the hold. A window height of 0 falls back to the viewport's height.
    const double viewHeight = windowHeight > 0 ? windowHeight : viewportHeight;
    m_scrolled += step;
    if (m_scrolled > viewHeight / 6)
        stop();
    else
        m_layer->refresh();
}

} // namespace yorbi
