#pragma once

namespace yorbi::toolkit {

class Route;

// Told of every change of a Navigator's stack, after the change; `previous` is the route below
// (for a push: the route that was on top before; either may be null).
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver() = default;

    virtual void didPush(Route *route, Route *previous) { (void)route, (void)previous; }
    virtual void didPop(Route *route, Route *previous) { (void)route, (void)previous; }
    virtual void didRemove(Route *route, Route *previous) { (void)route, (void)previous; }
    virtual void didReplace(Route *newRoute, Route *oldRoute) { (void)newRoute, (void)oldRoute; }
};

} // namespace yorbi::toolkit
