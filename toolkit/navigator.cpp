/*
 * Keeps a stack of routes whose frames are child widgets of the navigator, and carries out push,
 * pop, remove and replace on it. Each change installs or takes routes, then updateVisibility
 * restacks the frames and raises the overlay entries above them, and only then are observers told.
 * A taken route finishes: its frame is hidden and deleted later, and its completion resolves from
 * the event loop. A polite pop asks the route's guard first and checks the stack again afterwards,
 * because the stack may have changed while the guard was awaited.
 */
#include "toolkit/navigator.h"

#include "toolkit/navigator_key.h"
#include "toolkit/navigator_observer.h"
#include "toolkit/overlay.h"

namespace yorbi::toolkit {

Navigator::Navigator(QWidget *parent)
    : QWidget(parent)
    , m_overlay(new Overlay(this))
{
}

Navigator::~Navigator()
{
    // Routes go with their QObject parent; their frames are children of this widget.
    m_observers.clear();
}

Navigator *Navigator::of(const QWidget *context)
{
    // The walk starts at `context` itself, so a navigator passed in finds itself; it stops at the
    // first navigator, so the innermost of nested navigators wins.
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (auto *navigator = qobject_cast<const Navigator *>(widget))
            return const_cast<Navigator *>(navigator);
    }
    return nullptr;
}

Route *Navigator::routeOf(const QWidget *context)
{
    // `child` trails one step behind `widget`, so when the navigator is reached it holds the
    // navigator's direct child that contains `context`. Example: inner → content → scrim →
    // navigator leaves `child` at the scrim, the modal route's frame.
    const QWidget *child = context;
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (auto *navigator = qobject_cast<const Navigator *>(widget)) {
            for (Route *route : navigator->m_routes) {
                if (route->frame() == child)
                    return route;
            }
            // The nearest navigator decides: a direct child that is no route's frame gives null,
            // and outer navigators are not searched.
            return nullptr;
        }
        child = widget;
    }
    return nullptr;
}

void Navigator::setKey(NavigatorKey *key)
{
    // The key holds a QPointer, so it reads null again once this navigator is destroyed.
    key->m_navigator = this;
}

QCoro::Task<QVariant> Navigator::push(std::unique_ptr<Route> owned)
{
    Route *route = owned.release();
    // Read before the append, so observers get the route that was on top before this push.
    Route *previous = top();
    install(route);
    m_routes.append(route);
    updateVisibility();
    // Focus moves into the new route; the content takes it over only when it can accept focus
    // itself or through a focus proxy.
    route->frame()->setFocus(Qt::OtherFocusReason);
    if (route->content()->focusPolicy() != Qt::NoFocus || route->content()->focusProxy())
        route->content()->setFocus(Qt::OtherFocusReason);
    // A copy is iterated, so an observer that adds or removes observers during the callback does
    // not disturb the loop.
    for (NavigatorObserver *observer : QList(m_observers))
        observer->didPush(route, previous);
    // The task reads the shared completion state, so it still resolves after the route object has
    // been deleted.
    return route->completion();
}

void Navigator::pop(const QVariant &result)
{
    // With one route or none, pop does nothing: the root route stays.
    if (!canPop())
        return;
    Route *route = m_routes.takeLast();
    take(route, result);
    updateVisibility();
    if (Route *now = top())
        now->frame()->setFocus(Qt::OtherFocusReason);
    for (NavigatorObserver *observer : QList(m_observers))
        observer->didPop(route, top());
}

QCoro::Task<bool> Navigator::maybePop(QVariant result)
{
    // With only the root left, a null route makes politePop answer false without asking any guard.
    return politePop(this, canPop() ? top() : nullptr, std::move(result));
}

// Arguments are taken by value and as QPointers because the coroutine runs on after the caller
// returns, and the navigator or route may be destroyed while the guard is awaited.
QCoro::Task<bool> Navigator::politePop(QPointer<Navigator> self, QPointer<Route> route, QVariant result)
{
    if (!route)
        co_return false;
    if (const Route::PopGuard guard = route->popGuard()) {
        const bool allowed = co_await guard();
        if (!allowed)
            co_return false;
    }
    // The route may have been removed, replaced or covered by a push while the guard ran; popping
    // then would take a different route, so the pop is refused.
    if (!self || !route || self->top() != route)
        co_return false;
    self->pop(result);
    co_return true;
}

void Navigator::removeRoute(Route *route)
{
    const qsizetype index = m_routes.indexOf(route);
    if (index < 0)
        return;
    m_routes.removeAt(index);
    take(route, {});
    updateVisibility();
    // The route now at index - 1 is the one that stood below the removed route; removing the
    // bottom route gives null. Example: [home, a, c], remove a at 1 → below is home.
    Route *below = index > 0 ? m_routes.at(index - 1) : nullptr;
    for (NavigatorObserver *observer : QList(m_observers))
        observer->didRemove(route, below);
}

void Navigator::replace(Route *oldRoute, std::unique_ptr<Route> owned)
{
    const qsizetype index = m_routes.indexOf(oldRoute);
    if (index < 0)
        return;
    Route *route = owned.release();
    install(route);
    // The new route takes the old one's slot, so stack order and size are unchanged.
    m_routes[index] = route;
    take(oldRoute, {});
    updateVisibility();
    for (NavigatorObserver *observer : QList(m_observers))
        observer->didReplace(route, oldRoute);
}

Route *Navigator::routeBelow(const Route *route) const
{
    const qsizetype index = m_routes.indexOf(const_cast<Route *>(route));
    // A route not on the stack (index -1) and the bottom route (index 0) both give null.
    return index > 0 ? m_routes.at(index - 1) : nullptr;
}

void Navigator::addObserver(NavigatorObserver *observer)
{
    // Duplicates are ignored, so each observer is told once per change.
    if (!m_observers.contains(observer))
        m_observers.append(observer);
}

void Navigator::removeObserver(NavigatorObserver *observer)
{
    m_observers.removeAll(observer);
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (Route *route : m_routes)
        route->relayout();
    m_overlay->relayout();
}

void Navigator::install(Route *route)
{
    // Parenting to the navigator makes the route's lifetime end with the navigator's at the
    // latest.
    route->setParent(this);
    route->install(this);
}

void Navigator::take(Route *route, const QVariant &result)
{
    route->finish(result);
    route->deleteLater();
}

void Navigator::updateVisibility()
{
    // firstShown becomes the index of the topmost page; with no page it stays 0 and every frame is
    // shown. Example: [home page, list page, confirm dialog] → 1, so home is hidden and list and
    // confirm are shown.
    qsizetype firstShown = 0;
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i) {
        if (m_routes.at(i)->isPage()) {
            firstShown = i;
            break;
        }
    }
    for (qsizetype i = 0; i < m_routes.size(); ++i) {
        QWidget *frame = m_routes.at(i)->frame();
        frame->setVisible(i >= firstShown);
        // Raising in stack order leaves the top route's frame topmost; the overlay entries are
        // raised after that, so they stay above all frames.
        frame->raise();
    }
    m_overlay->raiseEntries();
}

} // namespace yorbi::toolkit
