/*
 * Tests the navigator's overlay. The first test checks that an entry is placed by its own placeIn
 * over the navigator's area, stays above routes pushed after it, and follows the navigator's
 * width. The second checks an entry's lifecycle: it is mounted at insert, on screen only after
 * events are processed, and a second remove emits nothing.
 */
#include "toolkit/navigator.h"
#include "toolkit/overlay.h"
#include "toolkit/page_route.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

class Banner final : public toolkit::OverlayEntry
{
public:
    // Full width of the area at a fixed height of 40, so a 400×300 navigator gives the rect (0, 0,
    // 400, 40).
    QRect placeIn(const QRect &area) override { return {area.left(), area.top(), area.width(), 40}; }
};

} // namespace

TEST(Overlay, EntriesStayAboveTheRoutesAndFollowTheNavigatorsSize)
{
    toolkit::Navigator navigator;
    navigator.resize(400, 300);
    navigator.show();
    navigator.push(std::make_unique<toolkit::PageRoute>(nullptr));
    auto *banner = new Banner;
    toolkit::Overlay *overlay = toolkit::Overlay::of(navigator.top()->content());
    ASSERT_EQ(overlay, &navigator.overlay());
    overlay->insert(banner);
    EXPECT_EQ(banner->geometry(), QRect(0, 0, 400, 40));

    navigator.push(std::make_unique<toolkit::PageRoute>(nullptr));
    // (10, 10) lies inside the 40-pixel strip, so the banner is hit even above the newer route;
    // (10, 100) lies below the strip.
    EXPECT_EQ(navigator.childAt(10, 10), banner);
    EXPECT_NE(navigator.childAt(10, 100), banner);

    navigator.resize(600, 300);
    EXPECT_EQ(banner->width(), 600);
}

TEST(Overlay, AnEntryIsOnScreenFromTheNextTurnUntilItIsRemoved)
{
    toolkit::Navigator navigator;
    auto *entry = new toolkit::OverlayEntry;
    QSignalSpy removed(entry, &toolkit::OverlayEntry::removed);
    EXPECT_FALSE(entry->isMounted());
    navigator.overlay().insert(entry);
    EXPECT_TRUE(entry->isMounted());
    EXPECT_FALSE(entry->isOnScreen());
    QCoreApplication::processEvents();
    EXPECT_TRUE(entry->isOnScreen());

    entry->remove();
    EXPECT_FALSE(entry->isOnScreen());
    EXPECT_EQ(removed.count(), 1);
    EXPECT_TRUE(navigator.overlay().entries().isEmpty());
    // Checks that a repeated remove leaves the signal count at one.
    entry->remove();
    EXPECT_EQ(removed.count(), 1);
}
