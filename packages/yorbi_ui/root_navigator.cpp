/*
 * Finds the outermost navigator around a widget and closes the route a widget sits in.
 */
#include "yorbi_ui/root_navigator.h"

#include "toolkit/navigator.h"

namespace yorbi {

toolkit::Navigator *rootNavigatorOf(const QWidget *context)
{
    toolkit::Navigator *navigator = toolkit::Navigator::of(context);
    // Climbs outwards, each step asking for the navigator around the current one's parent widget,
    // and stops at the first navigator with no outer one.
    while (navigator && navigator->parentWidget()) {
        toolkit::Navigator *outer = toolkit::Navigator::of(navigator->parentWidget());
        if (!outer)
            break;
        navigator = outer;
    }
    return navigator;
}

void closeRouteOf(const QWidget *inside, const QVariant &result)
{
    toolkit::Route *route = toolkit::Navigator::routeOf(inside);
    // Nothing is popped when the widget is in no route or its route is covered by another, so a
    // press inside a covered route cannot close the top one.
    if (!route || !route->navigator() || route->navigator()->top() != route)
        return;
    route->navigator()->pop(result);
}

} // namespace yorbi
