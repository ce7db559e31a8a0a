/*
 * Checks YorbiHoldLoupe, which wraps content and watches for a single touch-screen finger resting
 * for the hold time. It then shows two enlarged lenses of what lies under the finger, plus a pill
 * telling what releasing will do over a focused field. The fixture makes a touch screen and a
 * touchpad device, swaps in a memory clipboard and drives time with a fake clock. showLoupe()
 * wraps content in a 400 × 800 loupe with a 500 ms hold. Touches still pass through to the
 * content, and a lift over a field with a hint opens its edit menu 200 ms later. A cancel, too
 * much movement or too much scrolling closes the lenses.
 */
#include "yorbi_ui/yorbi_thumb_loupe.h"

#include "yorbi_ui/loupe_layer.h"

#include "platform/clipboard.h"
#include "tests/support/fake_clock.h"

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

// Colours and edge shared by TwoColours and by the pixel checks of the lens test.
constexpr QRgb leftColour = 0xFFE53935;
constexpr QRgb rightColour = 0xFF1E88E5;
constexpr int edgeX = 220;

// Red left of x = 220, blue from there on.
class TwoColours : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, edgeX, height()), QColor(leftColour));
        // The blue part spans the rest of the width, from edgeX to the right edge.
        painter.fillRect(QRect(edgeX, 0, width() - edgeX, height()), QColor(rightColour));
    }
};

class HoldLoupeTest : public ::testing::Test
{
protected:
    HoldLoupeTest()
        : touchScreen(QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen))
        , touchPad(QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad))
    {
        // The clipboard is swapped in so that the hint reads the clipboard text set by the tests.
        platform::Clipboard::setInstanceForTesting(&clipboard);
    }
    ~HoldLoupeTest() override
    {
        // The loupe has no parent, so the fixture deletes it; loupe starts null, so this is
        // harmless when no loupe was shown.
        delete loupe;
        platform::Clipboard::setInstanceForTesting(nullptr);
    }

    void showLoupe(QWidget *content)
    {
        // 500 is the hold time in ms, as the 499 and 1 ms steps of the first test show.
        loupe = new YorbiHoldLoupe(content, 500);
        loupe->resize(400, 800);
        loupe->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(loupe));
    }

    // lensPosition is in global coordinates, so expected points are mapped the same way.
    QPointF global(QPoint local) const { return QPointF(loupe->mapToGlobal(local)); }

    // Uses touch point id 0 and the touch screen device unless a test picks others.
    void press(QPoint at, int id = 0, QPointingDevice *device = nullptr)
    {
        QTest::touchEvent(loupe, device ? device : touchScreen).press(id, at, loupe);
    }
    void moveTo(QPoint at, int id = 0) { QTest::touchEvent(loupe, touchScreen).move(id, at, loupe); }
    void release(QPoint at, int id = 0) { QTest::touchEvent(loupe, touchScreen).release(id, at, loupe); }
    void cancel()
    {
        QTouchEvent event(QEvent::TouchCancel, touchScreen);
        // The cancel goes to the loupe's window and carries no points.
        QCoreApplication::sendEvent(loupe->windowHandle(), &event);
    }

    test::FakeClock clock;
    platform::MemoryClipboard clipboard;
    QPointingDevice *touchScreen;
    QPointingDevice *touchPad;
    YorbiHoldLoupe *loupe = nullptr;
};

QLineEdit *addField(QWidget *page, const QString &text, bool readOnly = false)
{
    auto *field = new QLineEdit(text);
    field->setReadOnly(readOnly);
    // The page must already have a layout, as pageWithColumn gives.
    page->layout()->addWidget(field);
    return field;
}

QWidget *pageWithColumn()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // The top margin of 300 and the stretch placed before any field keep added fields low on the
    // page, away from the point (200, 100) used as "outside".
    column->setContentsMargins(0, 300, 0, 0);
    column->addStretch(1);
    return page;
}

QMenu *openEditMenu(QWidget *field)
{
    // The edit menu is looked up as a visible QMenu child of the field.
    for (QMenu *menu : field->findChildren<QMenu *>()) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

} // namespace

TEST_F(HoldLoupeTest, ATouchHeldForTheHoldTimeOpensTheLensesWhereItRests)
{
    showLoupe(new TwoColours);
    press({200, 400});
    clock.advance(499);
    EXPECT_FALSE(loupe->lensPosition());
    EXPECT_FALSE(loupe->layer()->isVisible());
    // At exactly 500 ms the lenses open at the press point.
    clock.advance(1);
    EXPECT_EQ(loupe->lensPosition(), global({200, 400}));
    EXPECT_TRUE(loupe->layer()->isVisible());

    moveTo({260, 500});
    EXPECT_EQ(loupe->lensPosition(), global({260, 500}));
    release({260, 500});
    EXPECT_FALSE(loupe->lensPosition());
    EXPECT_FALSE(loupe->layer()->isVisible());
    EXPECT_FALSE(loupe->isTracking());
}

TEST_F(HoldLoupeTest, TheApplicationStillGetsEveryTouchUnderTheLenses)
{
    auto *page = new QWidget;
    auto *button = new QPushButton(QStringLiteral("Call"), page);
    button->setGeometry(100, 350, 200, 100);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    showLoupe(page);

    press({200, 400});
    clock.advance(500);
    ASSERT_TRUE(loupe->lensPosition());
    moveTo({205, 405});
    release({205, 405});
    // The press and release both fall inside the button's area of 100..300 by 350..450, so it is
    // clicked once even though the lenses were open.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(loupe->lensPosition());
}

TEST_F(HoldLoupeTest, MouseAndTouchpadInputNeverOpenTheLenses)
{
    auto *content = new TwoColours;
    showLoupe(content);
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(200, 400));
    clock.advance(2000);
    EXPECT_FALSE(loupe->lensPosition());
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(200, 400));

    press({200, 400}, 0, touchPad);
    clock.advance(2000);
    // A touchpad press is ignored like a mouse press, so there is not even tracking.
    EXPECT_FALSE(loupe->lensPosition());
    EXPECT_FALSE(loupe->isTracking());
}

TEST_F(HoldLoupeTest, MovingBeyondTheSlopFromWhereTheFingerLastRestedGivesUpTheHold)
{
    showLoupe(new TwoColours);
    press({200, 400});
    clock.advance(200);
    moveTo({219, 400});  // 19 pixels
    // A 19-pixel move is over the slop, so tracking ends and no lenses open later.
    EXPECT_FALSE(loupe->isTracking());
    clock.advance(1000);
    EXPECT_FALSE(loupe->lensPosition());
    release({219, 400});

    // Steps of 18 or less keep the hold, however far they drift in all.
    press({100, 400});
    // Four 18-pixel steps 100 ms apart, each measured from the last resting place, drift 72 pixels
    // in all.
    for (int step = 1; step <= 4; ++step) {
        clock.advance(100);
        moveTo({100 + 18 * step, 400});
    }
    clock.advance(100);
    // The hold time still counts from the press, so at 500 ms the lenses open at 100 + 72 = 172.
    EXPECT_EQ(loupe->lensPosition(), global({172, 400}));
}

TEST_F(HoldLoupeTest, ReleaseBeforeTheHoldTimeShowsNothingAndASecondFingerIsIgnored)
{
    showLoupe(new TwoColours);
    press({200, 400});
    release({200, 400});
    clock.advance(1000);
    EXPECT_FALSE(loupe->lensPosition());

    press({200, 400}, 0);
    clock.advance(100);
    // A second finger (id 1) pressing, moving and lifting while finger 0 stays put neither
    // restarts nor moves the hold.
    QTest::touchEvent(loupe, touchScreen).stationary(0).press(1, {50, 100}, loupe);
    QTest::touchEvent(loupe, touchScreen).stationary(0).move(1, {350, 700}, loupe);
    QTest::touchEvent(loupe, touchScreen).stationary(0).release(1, {350, 700}, loupe);
    clock.advance(400);
    // 100 + 400 ms completes the hold at finger 0's position.
    EXPECT_EQ(loupe->lensPosition(), global({200, 400}));
}

TEST_F(HoldLoupeTest, TheLensesShowTheContentUnderTheFingerEnlarged)
{
    showLoupe(new TwoColours);
    press({200, 400});
    clock.advance(500);
    const QImage drawn = loupe->layer()->grab().toImage();
    // The finger at x 200 is 20 pixels left of the colour edge: 30 pixels in the lens.
    for (const int lensCentreY : {215, 585}) {
        // Lens centres lie at y 100 + 115 = 215 and 470 + 115 = 585, and at x 200 for a lens
        // spanning 85 to 315. At 1.5 times, x 225 shows content about 17 px right of the finger,
        // still red. x 235 shows about 23 px right, past the edge, so blue.
        EXPECT_GT(drawn.pixelColor(200, lensCentreY).red(), 150) << lensCentreY;
        EXPECT_GT(drawn.pixelColor(225, lensCentreY).red(), 150) << lensCentreY;
        EXPECT_GT(drawn.pixelColor(235, lensCentreY).blue(), 150) << lensCentreY;
        EXPECT_LT(drawn.pixelColor(235, lensCentreY).red(), 100) << lensCentreY;
    }
    // Outside the two circles nothing is drawn.
    EXPECT_EQ(drawn.pixelColor(200, 400).alpha(), 0);
}

TEST_F(HoldLoupeTest, LensesAndPillArePlacedAroundTheFinger)
{
    struct Case
    {
        QPointF finger;
        double width;
        double left, upperTop, lowerTop, pillTop;
    };
    // Lenses are 230 wide, and their left is finger x − 115 kept within 0..width − 230; for
    // example 390 − 115 = 275 becomes 400 − 230 = 170. A 200-wide view centres them at (200 − 230)
    // / 2 = −15. The upper lens starts 300 above the finger and the lower one 70 below. The pill
    // sits 112 above the finger while the upper top is 0 or more, and moves below (358 for a
    // finger at 100) when it is negative.
    const Case cases[] = {
        {{200, 400}, 400, 85, 100, 470, 288},
        {{20, 400}, 400, 0, 100, 470, 288},     // held on screen at the left edge
        {{390, 400}, 400, 170, 100, 470, 288},  // and at the right edge
        {{100, 100}, 200, -15, -200, 170, 358}, // narrow: centred; upper lens above the top: pill below
        {{100, 300}, 400, 0, 0, 370, 188},      // an upper lens at exactly 0 keeps the pill
    };
    for (const Case &c : cases) {
        const LoupePlacement placement = LoupeLayer::place(c.finger, c.width);
        EXPECT_DOUBLE_EQ(placement.upper.left(), c.left) << c.finger.x() << "," << c.finger.y();
        EXPECT_DOUBLE_EQ(placement.lower.left(), c.left);
        EXPECT_DOUBLE_EQ(placement.upper.top(), c.upperTop);
        EXPECT_DOUBLE_EQ(placement.lower.top(), c.lowerTop);
        EXPECT_DOUBLE_EQ(placement.upper.width(), 230);
        EXPECT_DOUBLE_EQ(placement.pillTop, c.pillTop);
    }
}

TEST_F(HoldLoupeTest, OverTheFocusedFieldThePillSaysWhatReleasingDoes)
{
    struct Case
    {
        const char *name;
        bool readOnly;
        bool selectAll;
        QString clipboardText;
        bool overField;
        std::optional<QString> hint;
    };
    // Read-only fields offer copy but never paste, and a caret with nothing to paste gives no
    // hint.
    const Case cases[] = {
        {"selection, clipboard", false, true, QStringLiteral("x"), true, QStringLiteral("Release to copy/paste")},
        {"selection, empty clipboard", false, true, QString(), true, QStringLiteral("Release to copy")},
        {"caret, clipboard", false, false, QStringLiteral("x"), true, QStringLiteral("Release to paste")},
        {"caret, empty clipboard", false, false, QString(), true, std::nullopt},
        {"read-only selection, clipboard", true, true, QStringLiteral("x"), true, QStringLiteral("Release to copy")},
        {"read-only caret, clipboard", true, false, QStringLiteral("x"), true, std::nullopt},
        {"outside the field", false, true, QStringLiteral("x"), false, std::nullopt},
    };
    for (const Case &c : cases) {
        // Each case starts with a new loupe and page, so no focus, selection or menu carries over.
        delete loupe;
        loupe = nullptr;
        QWidget *page = pageWithColumn();
        QLineEdit *field = addField(page, QStringLiteral("Ada Lovelace"), c.readOnly);
        showLoupe(page);
        loupe->activateWindow();
        field->setFocus();
        // An empty QString counts as nothing to paste.
        clipboard.setText(c.clipboardText);

        // The outside point (200, 100) lies above the field.
        const QPoint at = c.overField ? field->mapTo(loupe, field->rect().center()) : QPoint(200, 100);
        press(at);
        // The press itself places the caret; the selection is made while the finger rests.
        field->setFocus();
        if (c.selectAll)
            field->selectAll();
        else
            field->deselect();
        clock.advance(500);
        // The hint is read 150 ms after the lenses open.
        clock.advance(150);
        EXPECT_EQ(loupe->hint(), c.hint) << c.name;
        release(at);
        EXPECT_FALSE(loupe->hint()) << c.name;
        clock.advance(200);
        // The edit menu opens 200 ms after the lift exactly when a hint was shown.
        EXPECT_EQ(openEditMenu(field) != nullptr, c.hint.has_value()) << c.name;
    }
}

TEST_F(HoldLoupeTest, TheEditMenuOpensOnlyAfterALiftNotACancel)
{
    QWidget *page = pageWithColumn();
    QLineEdit *field = addField(page, QStringLiteral("Ada Lovelace"));
    showLoupe(page);
    loupe->activateWindow();
    const QPoint at = field->mapTo(loupe, field->rect().center());

    press(at);
    field->setFocus();
    field->selectAll();
    clock.advance(500);
    ASSERT_EQ(loupe->hint(), QStringLiteral("Release to copy"));
    // The pill follows the finger: off the field it goes.
    moveTo(at + QPoint(0, 200));
    EXPECT_FALSE(loupe->hint());
    moveTo(at);
    EXPECT_TRUE(loupe->hint());
    // A cancel ends tracking and, unlike a lift, opens no menu.
    cancel();
    EXPECT_FALSE(loupe->isTracking());
    clock.advance(1000);
    EXPECT_EQ(openEditMenu(field), nullptr);

    press(at);
    field->selectAll();
    clock.advance(500);
    release(at);
    clock.advance(199);
    EXPECT_EQ(openEditMenu(field), nullptr);
    // The menu appears at 200 ms after the lift, not at 199.
    clock.advance(1);
    EXPECT_NE(openEditMenu(field), nullptr);
}

TEST_F(HoldLoupeTest, ScrollingMoreThanASixthOfTheViewUnderTheLensesClosesThem)
{
    auto *area = new QScrollArea;
    auto *tall = new TwoColours;
    tall->setFixedSize(380, 5000);
    area->setWidget(tall);
    showLoupe(area);

    press({200, 400});
    clock.advance(500);
    // Scrolling under the lenses is summed as distance, not net. 60, then 40 back, is 100 in all,
    // under 800 / 6 ≈ 133; 40 more makes 140, which closes the lenses.
    area->verticalScrollBar()->setValue(60);
    area->verticalScrollBar()->setValue(20);  // 100 in all, under 800 / 6
    EXPECT_TRUE(loupe->lensPosition());
    area->verticalScrollBar()->setValue(60);  // 140 in all
    EXPECT_FALSE(loupe->lensPosition());
    EXPECT_FALSE(loupe->isTracking());
}
