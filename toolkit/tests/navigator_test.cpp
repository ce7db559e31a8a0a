/*
 * Exercises Navigator through a fixture that shows an 800 by 600 navigator whose root route is the
 * page "home". The page and dialog factories give each route a settings name that topName reads,
 * and results are read by awaiting push's task with test::await. RecordingObserver writes each
 * callback as a line of text, so a whole sequence of changes is checked with one comparison.
 */
#include "toolkit/modal_route.h"
#include "toolkit/navigator.h"
#include "toolkit/navigator_key.h"
#include "toolkit/navigator_observer.h"
#include "toolkit/page_route.h"

#include "tests/support/async.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace yorbi;
using toolkit::ModalRoute;
using toolkit::PageRoute;
using toolkit::Route;

namespace {

class NavigatorTest : public ::testing::Test
{
protected:
    NavigatorTest()
    {
        navigator.resize(800, 600);
        navigator.show();
        // The task is discarded; the route is shown all the same, and being the first route it is
        // never popped.
        navigator.push(page(QStringLiteral("home")));
    }

    static std::unique_ptr<PageRoute> page(const QString &name)
    {
        return std::make_unique<PageRoute>([name] {
            auto *widget = new QWidget;
            widget->setObjectName(name);
            return widget;
        }, toolkit::RouteSettings{name, {}});
    }

    static std::unique_ptr<ModalRoute> dialog(const QString &name)
    {
        return std::make_unique<ModalRoute>(Route::Kind::Dialog, [name] {
            auto *widget = new QWidget;
            widget->setObjectName(name);
            // The minimum size gives the dialog content a real size inside the 800 by 600 area.
            widget->setMinimumSize(300, 200);
            return widget;
        }, toolkit::RouteSettings{name, {}});
    }

    QString topName() const { return navigator.top()->settings().name; }

    toolkit::Navigator navigator;
};

struct RecordingObserver : toolkit::NavigatorObserver
{
    // "-" stands for a null route.
    static QString nameOf(Route *route) { return route ? route->settings().name : QStringLiteral("-"); }
    void didPush(Route *route, Route *previous) override { log << "push " + nameOf(route) + " over " + nameOf(previous); }
    void didPop(Route *route, Route *previous) override { log << "pop " + nameOf(route) + " to " + nameOf(previous); }
    void didRemove(Route *route, Route *previous) override { log << "remove " + nameOf(route) + " above " + nameOf(previous); }
    void didReplace(Route *route, Route *old) override { log << "replace " + nameOf(old) + " by " + nameOf(route); }
    QStringList log;
};

} // namespace

TEST_F(NavigatorTest, PushGivesTheResultThatThePageWasPoppedWith)
{
    QCoro::Task<QVariant> withResult = navigator.push(page(QStringLiteral("picker")));
    EXPECT_EQ(topName(), QStringLiteral("picker"));
    navigator.pop(42);
    // The completion arrives from the event loop, so the value is read by awaiting rather than
    // right after pop.
    EXPECT_EQ(test::await(std::move(withResult)).toInt(), 42);

    QCoro::Task<QVariant> withoutResult = navigator.push(page(QStringLiteral("details")));
    navigator.pop();
    // A pop without a result completes with an invalid QVariant.
    EXPECT_FALSE(test::await(std::move(withoutResult)).isValid());
    EXPECT_EQ(topName(), QStringLiteral("home"));
}

TEST_F(NavigatorTest, TheFirstRouteIsNeverPopped)
{
    EXPECT_FALSE(navigator.canPop());
    // pop on the root is ignored, and maybePop answers false.
    navigator.pop(1);
    EXPECT_FALSE(test::await(navigator.maybePop()));
    ASSERT_EQ(navigator.routes().size(), 1);
    navigator.push(page(QStringLiteral("second")));
    EXPECT_TRUE(navigator.canPop());
}

TEST_F(NavigatorTest, APolitePopAsksThePageWhichMayRefuse)
{
    bool allow = false;
    int asked = 0;
    auto route = page(QStringLiteral("editor"));
    route->setPopGuard([&]() -> QCoro::Task<bool> {
        ++asked;
        co_return allow;
    });
    QCoro::Task<QVariant> result = navigator.push(std::move(route));

    // The guard is asked once and refuses, so the editor stays and its result task stays pending.
    EXPECT_FALSE(test::await(navigator.maybePop(QStringLiteral("saved"))));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(topName(), QStringLiteral("editor"));

    allow = true;
    EXPECT_TRUE(test::await(navigator.maybePop(QStringLiteral("saved"))));
    EXPECT_EQ(topName(), QStringLiteral("home"));
    EXPECT_EQ(test::await(std::move(result)).toString(), QStringLiteral("saved"));
}

TEST_F(NavigatorTest, ObserversAreToldOfEveryChangeWithTheRouteBelow)
{
    RecordingObserver observer;
    navigator.addObserver(&observer);
    navigator.push(page(QStringLiteral("a")));
    navigator.push(page(QStringLiteral("b")));
    // routes() is [home, a, b], so index 1 is a. Replacing b gives [home, a, c]; removing a
    // reports home below it; the pop then reveals home.
    Route *a = navigator.routes().at(1);
    navigator.replace(navigator.top(), page(QStringLiteral("c")));
    navigator.removeRoute(a);
    navigator.pop();
    navigator.removeObserver(&observer);
    navigator.push(page(QStringLiteral("unseen")));

    EXPECT_EQ(observer.log, (QStringList{QStringLiteral("push a over home"), QStringLiteral("push b over a"),
                                         QStringLiteral("replace b by c"), QStringLiteral("remove a above home"),
                                         QStringLiteral("pop c to home")}));
}

TEST_F(NavigatorTest, RemovedAndReplacedRoutesCompleteWithoutAResult)
{
    QCoro::Task<QVariant> removed = navigator.push(page(QStringLiteral("removed")));
    navigator.removeRoute(navigator.top());
    QCoro::Task<QVariant> replaced = navigator.push(page(QStringLiteral("replaced")));
    navigator.replace(navigator.top(), page(QStringLiteral("successor")));
    EXPECT_FALSE(test::await(std::move(removed)).isValid());
    EXPECT_FALSE(test::await(std::move(replaced)).isValid());
    EXPECT_EQ(topName(), QStringLiteral("successor"));
}

TEST_F(NavigatorTest, APageHidesThePagesBelowWhileADialogLeavesItsPageInView)
{
    navigator.push(page(QStringLiteral("list")));
    // Pushing list hides home, since list is now the topmost page.
    QWidget *home = navigator.routes().first()->frame();
    QWidget *list = navigator.top()->frame();
    EXPECT_FALSE(home->isVisible());
    EXPECT_TRUE(list->isVisible());

    navigator.push(dialog(QStringLiteral("confirm")));
    EXPECT_TRUE(list->isVisible());
    QWidget *content = navigator.top()->content();
    EXPECT_TRUE(content->isVisible());
    // Centred over the page, on a scrim that covers the whole navigator.
    EXPECT_EQ(navigator.top()->frame()->geometry(), navigator.rect());
    // The content's centre matches the navigator's, so the dialog sits in the middle of the scrim.
    EXPECT_EQ(content->geometry().center(), navigator.rect().center());

    navigator.pop();
    // Popping the dialog leaves list in view; popping list reveals home again.
    EXPECT_TRUE(list->isVisible());
    navigator.pop();
    EXPECT_TRUE(home->isVisible());
}

TEST_F(NavigatorTest, APressOnTheScrimOrEscapeClosesADismissibleDialog)
{
    QCoro::Task<QVariant> closedByScrim = navigator.push(dialog(QStringLiteral("first")));
    // The press at (5, 5) lands on the scrim, outside the centred 300 by 200 content.
    QTest::mouseClick(navigator.top()->frame(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(test::await(std::move(closedByScrim)).isValid());
    EXPECT_EQ(topName(), QStringLiteral("home"));

    navigator.push(dialog(QStringLiteral("second")));
    QTest::keyClick(navigator.top()->frame(), Qt::Key_Escape);
    // The stack is checked again through test::processUntil until home is on top, rather than at
    // once after the key press.
    test::processUntil([&] { return topName() == QStringLiteral("home"); }, 1000);
    EXPECT_EQ(topName(), QStringLiteral("home"));

    auto fixed = dialog(QStringLiteral("fixed"));
    fixed->setDismissible(false);
    navigator.push(std::move(fixed));
    QTest::mouseClick(navigator.top()->frame(), Qt::LeftButton, {}, QPoint(5, 5));
    // One pass of the event loop lets any queued pop run before checking that the non-dismissible
    // dialog stays.
    QCoreApplication::processEvents();
    EXPECT_EQ(topName(), QStringLiteral("fixed"));
}

TEST_F(NavigatorTest, ARouteMayPopItselfFromItsOwnButton)
{
    auto route = std::make_unique<PageRoute>([this] {
        auto *button = new QPushButton(QStringLiteral("Done"));
        // The pop runs inside the button's own click handler; the frame is only deleted later, so
        // the handler returns normally.
        QObject::connect(button, &QPushButton::clicked, [this] { navigator.pop(QStringLiteral("done")); });
        return button;
    });
    QCoro::Task<QVariant> result = navigator.push(std::move(route));
    QTest::mouseClick(navigator.top()->content(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(result)).toString(), QStringLiteral("done"));
}

TEST_F(NavigatorTest, WidgetsFindTheirNavigatorRouteAndKey)
{
    toolkit::NavigatorKey key(QStringLiteral("test"));
    EXPECT_EQ(key.currentState(), nullptr);
    navigator.setKey(&key);
    EXPECT_EQ(key.currentState(), &navigator);

    navigator.push(dialog(QStringLiteral("dialog")));
    // `inner` sits two levels below the dialog's frame: inside its content, which sits inside the
    // scrim.
    auto *inner = new QWidget(navigator.top()->content());
    EXPECT_EQ(toolkit::Navigator::of(inner), &navigator);
    EXPECT_EQ(toolkit::Navigator::routeOf(inner), navigator.top());
    // Below the dialog stands home, the root route.
    EXPECT_EQ(navigator.routeBelow(navigator.top()), navigator.routes().first());

    QWidget stranger;
    EXPECT_EQ(toolkit::Navigator::of(&stranger), nullptr);
    // A widget with no navigator among its ancestors finds neither a navigator nor a route.
    EXPECT_EQ(toolkit::Navigator::routeOf(&stranger), nullptr);
}
