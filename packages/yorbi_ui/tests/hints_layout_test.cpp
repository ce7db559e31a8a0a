/*
 * Exercises the hint-overlay layout. layoutHintsOnce places a label beside each target rectangle
 * at fixed font sizes, moving it off neighbours and screen edges, and gathers any hint it cannot
 * place into a list box near the bottom. layoutHints retries at smaller sizes when hints are left
 * over. The remaining tests cover addHint, sortHints, badgeCorner and pointerFor, and the fake
 * measure function keeps every size a simple sum.
 */
#include "yorbi_ui/hints_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace yorbi {
namespace {

// A font whose characters are half as wide as the font is high; lines are 1.25 high.
QSizeF measure(const QString &text, qreal pixels, qreal maxWidth)
{
    // "Search" at 16 pixels is 6 × 8 = 48 wide.
    const qreal natural = text.size() * pixels / 2;
    // A negative maxWidth means no width limit.
    if (maxWidth < 0 || natural <= maxWidth)
        return {natural, pixels * 1.25};
    // Text wider than maxWidth wraps, but never to more than three lines.
    const qreal lines = std::min<qreal>(3, std::ceil(natural / maxWidth));
    return {maxWidth, lines * pixels * 1.25};
}

const QSizeF phone(360, 640);

Hint hint(const char *message, QRectF rect)
{
    return Hint{QString::fromUtf8(message), rect};
}

TEST(HintsLayoutTest, LabelGoesAboveCentredWhenThereIsRoom)
{
    const QRectF target(160, 300, 40, 40);
    // The arguments after the screen size are the margins, the label font pixels (16) and the list
    // font pixels (14).
    const HintsLayout layout = layoutHintsOnce({hint("Search", target)}, phone, {}, 16, 14, measure);
    ASSERT_TRUE(layout.placed.at(0).label);
    const QRectF label = *layout.placed.at(0).label;
    EXPECT_EQ(layout.placed.at(0).side, HintSide::above);
    EXPECT_DOUBLE_EQ(label.center().x(), target.center().x());
    // 48 of text plus 24 of horizontal padding, and one 20-pixel line (16 × 1.25) plus 12 of
    // vertical padding.
    EXPECT_EQ(label.size(), QSizeF(6 * 8 + 24, 20 + 12));
    EXPECT_DOUBLE_EQ(label.bottom(), target.top() - 10);
    EXPECT_FALSE(layout.listBox);
}

TEST(HintsLayoutTest, ControlNearTheTopGetsItsLabelBelow)
{
    const QRectF target(20, 10, 40, 40);
    // Above a target at y 10 there is no room for a 32-pixel label and its 10-pixel gap, so the
    // label goes below.
    const HintsLayout layout = layoutHintsOnce({hint("Back", target)}, phone, QMarginsF(0, 24, 0, 0), 16, 14, measure);
    ASSERT_TRUE(layout.placed.at(0).label);
    EXPECT_EQ(layout.placed.at(0).side, HintSide::below);
    EXPECT_DOUBLE_EQ(layout.placed.at(0).label->top(), target.bottom() + 10);
    EXPECT_DOUBLE_EQ(layout.placed.at(0).label->center().x(), target.center().x());
}

TEST(HintsLayoutTest, LabelAvoidsCoveringANeighbouringControl)
{
    // A neighbour sits right where the centred label above would go.
    const QRectF target(160, 300, 40, 40);
    const QRectF neighbour(150, 262, 60, 20);
    const HintsLayout layout = layoutHintsOnce({hint("Neighbour", neighbour), hint("Search", target)}, phone, {}, 16, 14, measure);
    const HintPlacement &search = layout.placed.at(1);
    ASSERT_TRUE(search.label);
    EXPECT_FALSE(search.label->intersects(neighbour));
    EXPECT_FALSE(search.label->intersects(*layout.placed.at(0).label));
}

TEST(HintsLayoutTest, HintWithNoFreePlaceIsListed)
{
    // A control filling the usable height of a small screen leaves no candidate that misses it.
    const QSizeF small(200, 300);
    const QRectF wall(0, 0, 200, 300);
    const HintsLayout layout = layoutHintsOnce({hint("Everything", wall)}, small, {}, 16, 14, measure);
    EXPECT_FALSE(layout.placed.at(0).label);
    ASSERT_TRUE(layout.listBox);
    // One list line is ceil(17.5) = 18 plus 12 of padding, 30 in all; the box adds 16, is inset 16
    // on each side and ends 72 above the screen's bottom edge.
    const qreal line = std::ceil(14 * 1.25) + 12;
    EXPECT_DOUBLE_EQ(layout.listBox->height(), line + 16);
    EXPECT_DOUBLE_EQ(layout.listBox->width(), 200 - 32);
    EXPECT_DOUBLE_EQ(layout.listBox->bottom(), 300 - 64 - 8);
    EXPECT_DOUBLE_EQ(layout.listBox->center().x(), 100);
}

TEST(HintsLayoutTest, ListShowsEightLinesAndOneForTheRest)
{
    QList<Hint> hints;
    const QSizeF small(200, 300);
    for (int i = 0; i < 11; ++i)
        hints.append(hint("Everything", QRectF(0, 0, 200, 300)));
    const HintsLayout layout = layoutHintsOnce(hints, small, {}, 16, 14, measure);
    // All eleven hints are left over, yet the box is only 9 lines tall: 8 messages and a line for
    // the rest.
    EXPECT_EQ(layout.leftovers(), 11);
    const qreal line = std::ceil(14 * 1.25) + 12;
    EXPECT_DOUBLE_EQ(layout.listBox->height(), 9 * line + 16);
}

TEST(HintsLayoutTest, LabelUnderTheListBoxJoinsTheList)
{
    const QSizeF small(300, 400);
    // Unplaceable, so a list box appears at the bottom (282 to 328)...
    const Hint wall = hint("Wall", QRectF(0, 0, 300, 400));
    // ...and this tall control's best place, below it (270 to 302), lies where the box goes.
    const Hint low = hint("Low", QRectF(130, 30, 40, 230));
    const HintsLayout layout = layoutHintsOnce({wall, low}, small, {}, 16, 14, measure);
    EXPECT_EQ(layout.leftovers(), 2);
    const qreal line = std::ceil(14 * 1.25) + 12;
    EXPECT_DOUBLE_EQ(layout.listBox->height(), 2 * line + 16);
}

TEST(HintsLayoutTest, SmallerTextIsTriedWhenLabelsAreLeftOver)
{
    // Only the 26 pixels above the control are free: a label fits there at 0.7 of the size only.
    const QList<Hint> hints{hint("Tall", QRectF(8, 40, 344, 536))};
    // At full size the only free strip, 26 pixels above the control, is too short.
    EXPECT_EQ(layoutHintsOnce(hints, phone, {}, 16, 14, measure).leftovers(), 1);
    const HintsLayout best = layoutHints(hints, phone, {}, 16, 14, measure);
    EXPECT_EQ(best.leftovers(), 0);
    // Label and list sizes shrink together, to 0.7 and 0.85 of their starting sizes, in the layout
    // that placed everything.
    EXPECT_DOUBLE_EQ(best.labelFontPixels, 16 * 0.7);
    EXPECT_DOUBLE_EQ(best.listFontPixels, 14 * 0.85);

    // Nothing helps: the full-size layout is kept.
    const QList<Hint> stuck{hint("Wall", QRectF(0, 0, 360, 640))};
    EXPECT_DOUBLE_EQ(layoutHints(stuck, phone, {}, 16, 14, measure).labelFontPixels, 16);
}

TEST(HintsLayoutTest, SameMessageWithinFourPixelsIsOneHint)
{
    QList<Hint> hints;
    addHint(hints, hint("Share", QRectF(10, 10, 20, 20)));
    addHint(hints, hint("Share", QRectF(13, 10, 20, 20)));
    EXPECT_EQ(hints.size(), 1);
    // Shifted by 4 from the first hint, this one is kept apart.
    addHint(hints, hint("Share", QRectF(14, 10, 20, 20)));
    EXPECT_EQ(hints.size(), 2);
    addHint(hints, hint("Other", QRectF(10, 10, 20, 20)));
    EXPECT_EQ(hints.size(), 3);
}

TEST(HintsLayoutTest, SortsByRowsOfEightPixels)
{
    // Tops 8 apart count as one row, so left sorts first; 9 apart, the higher hint comes first
    // whatever its x.
    QList<Hint> close{hint("right", QRectF(100, 8, 10, 10)), hint("left", QRectF(0, 0, 10, 10))};
    sortHints(close);
    EXPECT_EQ(close.at(0).message, QStringLiteral("left"));
    QList<Hint> apart{hint("right", QRectF(100, 0, 10, 10)), hint("left", QRectF(0, 9, 10, 10))};
    sortHints(apart);
    EXPECT_EQ(apart.at(0).message, QStringLiteral("right"));
}

TEST(HintsLayoutTest, BadgesSitOnTheTopRightCornerAndStayOnScreen)
{
    // The corner is the target's right edge minus 14 and top minus 6, here (126, 94), then clamped
    // between 0 and 20 short of the phone's width and height (340, 620).
    EXPECT_EQ(badgeCorner(QRectF(100, 100, 40, 40), phone), QPointF(126, 94));
    EXPECT_EQ(badgeCorner(QRectF(340, 0, 20, 20), phone), QPointF(340, 0));
    EXPECT_EQ(badgeCorner(QRectF(350, 630, 30, 30), phone), QPointF(340, 620));
}

TEST(HintsLayoutTest, PointersRunFromTheLabelToTheOutline)
{
    const QRectF target(100, 200, 40, 40);
    const HintPointer above = pointerFor(QRectF(60, 150, 120, 40), target, HintSide::above);
    // The pointer starts 1 pixel inside the label's edge facing the target and ends 2 pixels short
    // of the target.
    EXPECT_EQ(above.start, QPointF(120, 189));
    EXPECT_EQ(above.end, QPointF(120, 198));
    const HintPointer right = pointerFor(QRectF(150, 170, 100, 30), target, HintSide::right);
    EXPECT_EQ(right.start, QPointF(151, 192)); // centre y 220 clamped to bottom - 8
    EXPECT_EQ(right.end, QPointF(142, 192));
}

} // namespace
} // namespace yorbi
