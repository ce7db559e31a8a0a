/*
 * An application-wide event filter that sets both scroll bar policies of every scroll area each
 * time it is shown. The policy is always off when barless finds the area in a popup route, or
 * below a widget whose exact type is NoScrollbars or QCalendarWidget, and as needed otherwise.
 * install must run after the application object exists, since it parents the filter to qApp.
 */
#include "yorbi_ui/always_scrollbar.h"

#include "toolkit/navigator.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>

namespace yorbi {

void AppScrollBehavior::install()
{
    // The static guard keeps a repeated install from adding a second filter.
    static AppScrollBehavior *behavior = nullptr;
    if (behavior)
        return;
    behavior = new AppScrollBehavior;
    // Parented to the application, so it is deleted along with it.
    behavior->setParent(qApp);
    qApp->installEventFilter(behavior);
}

bool AppScrollBehavior::barless(const QWidget *context)
{
    // The route is checked first: a popup route makes every scroll area inside it barless,
    // whatever its ancestors are.
    if (const toolkit::Route *route = toolkit::Navigator::routeOf(context); route && route->kind() == toolkit::Route::Kind::Popup)
        return true;
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        // Exact types only: a subclass of a listed type keeps its bar.
        const QMetaObject *type = widget->metaObject();
        if (type == &NoScrollbars::staticMetaObject || type == &QCalendarWidget::staticMetaObject)
            return true;
    }
    return false;
}

bool AppScrollBehavior::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(watched)) {
            // The policy is set again on every show, so any policy the area's own code set earlier
            // is replaced.
            const Qt::ScrollBarPolicy policy = barless(area) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
            area->setVerticalScrollBarPolicy(policy);
            area->setHorizontalScrollBarPolicy(policy);
        }
    }
    // Returning false lets every event, Show included, go on to its target.
    return false;
}

} // namespace yorbi
