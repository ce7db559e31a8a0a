#pragma once

#include "toolkit/route.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace yorbi::toolkit {

class NavigatorKey;
class NavigatorObserver;
class Overlay;

// The one stack of routes inside the root view. The topmost page and every modal route above it
// are shown; the overlay's entries stay above all routes. Popped routes complete their result
// from the event loop, and their widgets are deleted later, so a route may pop itself from a click.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // The navigator that shows `context`, or null.
    static Navigator *of(const QWidget *context);
    // The route whose widgets contain `context`, or null.
    static Route *routeOf(const QWidget *context);

    // Makes this navigator the one `key` reaches.
    void setKey(NavigatorKey *key);
    Overlay &overlay() const { return *m_overlay; }

    // Shows `route` on top; the task ends with the route's result once it has left the stack.
    // The route is on screen when push returns, whether or not the task is awaited.
    QCoro::Task<QVariant> push(std::unique_ptr<Route> route);
    // Takes the top route off the stack with `result`; the first route is never popped.
    void pop(const QVariant &result = {});
    // Pops the top route unless its pop guard refuses; answers whether it was popped.
    QCoro::Task<bool> maybePop(QVariant result = {});
    bool canPop() const { return m_routes.size() > 1; }
    // Takes `route` off the stack wherever it stands; it completes without a result.
    void removeRoute(Route *route);
    // Puts `newRoute` where `oldRoute` stands; the old one completes without a result.
    void replace(Route *oldRoute, std::unique_ptr<Route> newRoute);

    QList<Route *> routes() const { return m_routes; }
    Route *top() const { return m_routes.isEmpty() ? nullptr : m_routes.last(); }
    Route *routeBelow(const Route *route) const;

    void addObserver(NavigatorObserver *observer);
    void removeObserver(NavigatorObserver *observer);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<bool> politePop(QPointer<Navigator> self, QPointer<Route> route, QVariant result);
    void install(Route *route);
    void take(Route *route, const QVariant &result);
    void updateVisibility();

    QList<Route *> m_routes;
    QList<NavigatorObserver *> m_observers;
    Overlay *m_overlay;
};

} // namespace yorbi::toolkit
