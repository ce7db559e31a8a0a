/*
 * Tests small controls: the on/off pill, the action circles, the escape catcher, the dropdown, the
 * loading page and the select tick. Each test builds its control directly and checks its size,
 * tooltip, enabled state or text, with no route fixture.
 */
#include "yorbi_ui/select_tick.h"
#include "yorbi_ui/yorbi_actions.h"
#include "yorbi_ui/yorbi_dropdown.h"
#include "yorbi_ui/yorbi_escape.h"
#include "yorbi_ui/yorbi_loading.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace yorbi {
namespace {

TEST(SmallControlsTest, OffPillTakesNoSpace)
{
    std::unique_ptr<QWidget> off(yorbiOnOffPill(false));
    // Both the size hint and the minimum size must be zero, so layouts give the off pill no room.
    // The on pill must be wider than 24 px.
    EXPECT_EQ(off->sizeHint().expandedTo(off->minimumSize()), QSize(0, 0));
    EXPECT_EQ(off->maximumSize(), QSize(0, 0));
    std::unique_ptr<QWidget> on(yorbiOnOffPill(true));
    EXPECT_GT(on->sizeHint().width(), 24);
}

TEST(SmallControlsTest, ActionCircleNamesItsActionAndDrawsVideoMessageLarger)
{
    YorbiActionCircle logOut(YorbiAction::logOut, 40);
    EXPECT_EQ(logOut.toolTip(), QStringLiteral("Log out"));
    YorbiActionCircle share(YorbiAction::share, 40, {}, QStringLiteral("Share their profile"));
    EXPECT_EQ(share.toolTip(), QStringLiteral("Share their profile"));
    YorbiActionCircle video(YorbiAction::videoMessage, 50);
    // At circle size 50 the video message glyph is 40 wide and the settings glyph is 26, so the
    // glyph size depends on the action as well as on the circle.
    EXPECT_EQ(video.findChild<YorbiActionGlyph *>()->width(), 40);
    YorbiActionCircle settings(YorbiAction::settings, 50);
    EXPECT_EQ(settings.findChild<YorbiActionGlyph *>()->width(), 26);
}

TEST(SmallControlsTest, EscapeCatcherTakesOnlyThePress)
{
    QLineEdit field;
    int escapes = 0;
    // Of a press, an auto-repeated press and a release, only the first press may count. Ordinary
    // keys must still reach the field, as the typed "a" shows.
    new YorbiEscape(&field, [&] { ++escapes; });
    QTest::keyPress(&field, Qt::Key_Escape);
    // The last constructor argument marks this press as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&field, &repeat);
    QTest::keyRelease(&field, Qt::Key_Escape);
    QTest::keyClicks(&field, QStringLiteral("a"));
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(field.text(), QStringLiteral("a"));
}

TEST(SmallControlsTest, DropdownWithoutCallbackIsDisabled)
{
    const QList<QPair<QString, QVariant>> items{{QStringLiteral("One"), 1}, {QStringLiteral("Two"), 2}};
    // An empty callback leaves the dropdown disabled, but it still shows the item whose value is
    // 2.
    YorbiDropdown fixed(items, 2, {});
    EXPECT_FALSE(fixed.isEnabled());
    EXPECT_EQ(fixed.currentText(), QStringLiteral("Two"));
    QVariant chosen;
    YorbiDropdown open(items, 1, [&](const QVariant &value) { chosen = value; });
    EXPECT_TRUE(open.isEnabled());
    // Activating index 1 must pass that item's value, 2, to the callback rather than the index.
    emit open.activated(1);
    EXPECT_EQ(chosen, QVariant(2));
}

TEST(SmallControlsTest, LoadingPageSaysWhatItLoads)
{
    YorbiLoading loading(QStringLiteral("your account"));
    // The visible text ends with an ellipsis, while the accessible name leaves it off.
    EXPECT_EQ(loading.findChild<QLabel *>(QStringLiteral("loadingText"))->text(), QStringLiteral("Loading your account…"));
    EXPECT_EQ(loading.accessibleName(), QStringLiteral("Loading your account"));
    SelectTick tick(false);
    // An unselected tick still has its 28 by 28 size.
    EXPECT_EQ(tick.size(), QSize(28, 28));
}

} // namespace
} // namespace yorbi
