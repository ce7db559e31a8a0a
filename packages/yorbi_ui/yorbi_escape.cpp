/*
 * Filters key events on one widget to turn an Escape press into a callback; because it is parented
 * to the child, the filter lives and dies with it.
 */
#include "yorbi_ui/yorbi_escape.h"

#include <QKeyEvent>
#include <QWidget>

namespace yorbi {

YorbiEscape::YorbiEscape(QWidget *child, std::function<void()> onEscape)
    : QObject(child)
    , m_onEscape(std::move(onEscape))
{
    child->installEventFilter(this);
}

bool YorbiEscape::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride first, so that no shortcut of the window takes Escape from the field.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeats pass on, so holding Escape calls the callback only once.
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            m_onEscape();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace yorbi
