/*
 * Checks the vertical scroll bar policy that AppScrollBehavior gives list views. It should be as
 * needed inside pages, dialogs and bottom sheets, and always off inside popups and under a
 * NoScrollbars marker. It also checks barless for a calendar's inner scroll area and for null.
 */
#include "yorbi_ui/always_scrollbar.h"

#include "toolkit/modal_route.h"
#include "toolkit/navigator.h"
#include "toolkit/page_route.h"

#include <QCalendarWidget>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace yorbi;
using toolkit::Route;

namespace {

// Pushes a route of the given kind whose content is a fresh list, and returns that list; pages use
// PageRoute and every other kind a ModalRoute.
QListWidget *listIn(toolkit::Navigator &navigator, Route::Kind kind)
{
    auto *list = new QListWidget;
    std::unique_ptr<Route> route;
    if (kind == Route::Kind::Page)
        route = std::make_unique<toolkit::PageRoute>([list] { return list; });
    else
        route = std::make_unique<toolkit::ModalRoute>(kind, [list] { return list; });
    navigator.push(std::move(route));
    return list;
}

} // namespace

TEST(AppScrollBehavior, PagesDialogsAndSheetsGetTheBarPopupsAndMarkedViewsNone)
{
    // Installed before the navigator or any route exists in this test.
    AppScrollBehavior::install();
    toolkit::Navigator navigator;
    navigator.resize(600, 400);
    navigator.show();
    const QList<QPair<Route::Kind, Qt::ScrollBarPolicy>> cases = {
        {Route::Kind::Page, Qt::ScrollBarAsNeeded}, {Route::Kind::Dialog, Qt::ScrollBarAsNeeded},
        {Route::Kind::BottomSheet, Qt::ScrollBarAsNeeded}, {Route::Kind::Popup, Qt::ScrollBarAlwaysOff}};
    for (const auto &[kind, policy] : cases)
        EXPECT_EQ(listIn(navigator, kind)->verticalScrollBarPolicy(), policy) << int(kind);

    NoScrollbars marker;
    auto *inside = new QListWidget(&marker);
    // The marker is shown before the inner list's policy is read.
    marker.show();
    EXPECT_EQ(inside->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCalendarWidget calendar;
    EXPECT_TRUE(AppScrollBehavior::barless(calendar.findChild<QAbstractScrollArea *>()));
    EXPECT_FALSE(AppScrollBehavior::barless(nullptr));
}
