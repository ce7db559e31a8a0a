#pragma once

#include <QVariant>

class QWidget;

namespace yorbi {

namespace toolkit {
class Navigator;
}

// The outermost navigator above `context`, where dialogs, sheets and menus open; null when the
// context is shown by none.
toolkit::Navigator *rootNavigatorOf(const QWidget *context);

// Pops the route that shows `inside` with `result`, when that route is the top one.
void closeRouteOf(const QWidget *inside, const QVariant &result = {});

} // namespace yorbi
