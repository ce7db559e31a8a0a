/*
 * Drives the navigation history through scripted steps on a real navigator and checks the forward
 * list it keeps and the route left on top. NavHistory is a single instance that observes the
 * navigator and reaches it through its navigator key, so each History fixture attaches both before
 * pushing page A. Further tests cover deferred change notices, rebuilding a page on forward,
 * losing the navigator, and the NavButtons that mirror the history.
 */
#include "yorbi_ui/nav_buttons.h"

#include "tests/support/async.h"
#include "toolkit/modal_route.h"
#include "toolkit/navigator.h"
#include "toolkit/navigator_key.h"
#include "toolkit/page_route.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace yorbi;
using toolkit::Route;

namespace {

class History
{
public:
    History()
    {
        navigator.resize(600, 400);
        navigator.show();
        navigator.setKey(&NavHistory::navigatorKey());
        navigator.addObserver(&NavHistory::instance());
        navigator.push(page(QStringLiteral("A")));
    }

    // Each page's settings carry its name and, as arguments, the lowercase name, which the forward
    // test checks after rebuilding.
    static std::unique_ptr<toolkit::PageRoute> page(const QString &name, bool fullscreen = false)
    {
        return std::make_unique<toolkit::PageRoute>([name] {
            auto *widget = new QWidget;
            widget->setObjectName(name);
            return widget;
        }, toolkit::RouteSettings{name, name.toLower()}, fullscreen);
    }

    // One step of a script: "push X", "dialog X", "fullscreen X", "back", "return" (pop with a result), "forward".
    void run(const QString &step)
    {
        // "push B" splits into the verb "push" and the name "B"; a bare "back" gives an empty
        // name.
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString name = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("push"))
            navigator.push(page(name));
        else if (verb == QLatin1String("fullscreen"))
            navigator.push(page(name, true));
        else if (verb == QLatin1String("dialog"))
            navigator.push(std::make_unique<toolkit::ModalRoute>(Route::Kind::Dialog, nullptr, toolkit::RouteSettings{name, {}}));
        else if (verb == QLatin1String("back"))
            NavHistory::instance().back(navigator.top()->content());
        else if (verb == QLatin1String("return"))
            navigator.pop(QStringLiteral("done"));
        else if (verb == QLatin1String("forward"))
            NavHistory::instance().forward();
        // Events are run twice so work posted during the first round also finishes before the step
        // is judged.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QStringList forwardNames() const
    {
        QStringList names;
        for (const toolkit::RouteSettings &settings : NavHistory::instance().forwardSettings())
            names << settings.name;
        return names;
    }

    toolkit::Navigator navigator;
};

struct HistoryCase
{
    const char *script;  // steps separated by ", "
    QStringList forward; // the forward list afterwards, oldest first
    const char *top;
};

// Lets googletest print a failing case as its script.
void PrintTo(const HistoryCase &historyCase, std::ostream *out)
{
    *out << historyCase.script;
}

} // namespace

class NavHistoryRules : public ::testing::TestWithParam<HistoryCase>
{
};

TEST_P(NavHistoryRules, ForwardListAfterScript)
{
    History history;
    for (const QString &step : QString::fromLatin1(GetParam().script).split(QStringLiteral(", ")))
        history.run(step);
    EXPECT_EQ(history.forwardNames(), GetParam().forward);
    EXPECT_EQ(history.navigator.top()->settings().name, QString::fromLatin1(GetParam().top));
}

// Back records the page it leaves, newest last, and forward reopens the newest entry and drops it;
// pushing a new page keeps the list. Leaving a dialog or popping with a result records nothing,
// while after backing out of a fullscreen page the list is empty. Back on the only page does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, NavHistoryRules,
    ::testing::Values(HistoryCase{"push B, back", {"B"}, "A"},
                      HistoryCase{"push B, push C, back, back", {"C", "B"}, "A"},
                      HistoryCase{"push B, push C, back, back, forward", {"C"}, "B"},
                      HistoryCase{"push B, push C, back, back, forward, forward", {}, "C"},
                      HistoryCase{"push B, back, push C", {"B"}, "C"},
                      HistoryCase{"push B, back, dialog D, back", {"B"}, "A"},
                      HistoryCase{"push B, back, fullscreen F, back", {}, "A"},
                      HistoryCase{"push B, return", {}, "A"},
                      HistoryCase{"push B, back, push C, return", {"B"}, "A"},
                      HistoryCase{"back, forward", {}, "A"}));

TEST(NavHistory, ForwardRebuildsThePageWithItsSettingsAndNotifiesLater)
{
    History history;
    history.run(QStringLiteral("push B"));
    QWidget *first = history.navigator.top()->content();
    QSignalSpy changed(&NavHistory::instance(), &ChangeNotifier::changed);
    history.navigator.pop();
    EXPECT_EQ(changed.count(), 0);  // never from inside the pop
    QCoreApplication::processEvents();
    // The change notice is posted and only arrives once events run.
    EXPECT_EQ(changed.count(), 1);

    // Forward builds page B afresh from its stored settings instead of reusing the widget that was
    // popped.
    NavHistory::instance().forward();
    EXPECT_EQ(history.navigator.top()->settings().name, QStringLiteral("B"));
    EXPECT_EQ(history.navigator.top()->settings().arguments, QVariant(QStringLiteral("b")));
    EXPECT_NE(history.navigator.top()->content(), first);

    history.run(QStringLiteral("return"));
    // Appended, then removed again once the result arrived.
    EXPECT_EQ(changed.count(), 4);
}

TEST(NavHistory, AGoneNavigatorDisablesForward)
{
    {
        History history;
        history.run(QStringLiteral("push B"));
        history.run(QStringLiteral("back"));
        EXPECT_TRUE(NavHistory::instance().canForward());
    }
    // Once the navigator is destroyed, forward is disabled and does nothing, although the entry
    // stays in the list.
    EXPECT_FALSE(NavHistory::instance().canForward());
    NavHistory::instance().forward();
    EXPECT_EQ(NavHistory::instance().forwardSettings().size(), 1);
}

TEST(NavButtons, FollowTheHistory)
{
    History history;
    // Buttons on page A start disabled, with only page A open and an empty forward list.
    auto *buttons = new NavButtons(history.navigator.top()->content());
    buttons->show();
    EXPECT_FALSE(buttons->backButton()->isEnabled());
    EXPECT_EQ(buttons->backButton()->toolTip(), QStringLiteral("Back"));
    EXPECT_FALSE(buttons->forwardButton()->isEnabled());
    EXPECT_EQ(buttons->forwardButton()->toolTip(), QStringLiteral("Forward"));

    history.navigator.push(History::page(QStringLiteral("B")));
    auto *onB = new NavButtons(history.navigator.top()->content());
    onB->show();
    EXPECT_TRUE(onB->backButton()->isEnabled());
    QTest::mouseClick(onB->backButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(history.navigator.top()->settings().name, QStringLiteral("A"));
    // The buttons on A follow the shared history, so going back from B enables their forward
    // button.
    EXPECT_TRUE(buttons->forwardButton()->isEnabled());

    QTest::mouseClick(buttons->forwardButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(history.navigator.top()->settings().name, QStringLiteral("B"));
    EXPECT_FALSE(buttons->forwardButton()->isEnabled());
    // The shared key resolves to this navigator and carries the app's debug label.
    EXPECT_EQ(NavHistory::navigatorKey().currentState(), &history.navigator);
    EXPECT_EQ(NavHistory::navigatorKey().debugLabel(), QStringLiteral("yorbi app"));
}
