/*
 * Makes a page's frame its content itself, reparented into the navigator and filling its
 * background from the palette, so pages below do not show through.
 */
#include "toolkit/page_route.h"

#include <QWidget>

namespace yorbi::toolkit {

PageRoute::PageRoute(Builder builder, RouteSettings settings, bool fullscreenDialog)
    : Route(std::move(builder), std::move(settings))
    , m_fullscreenDialog(fullscreenDialog)
{
}

QWidget *PageRoute::createFrame(QWidget *content, QWidget *navigatorWidget)
{
    content->setParent(navigatorWidget);
    content->setAutoFillBackground(true);
    return content;
}

} // namespace yorbi::toolkit
