/*
 * Checks fold cards whose open state is remembered in the preferences store under "yorbi.fold."
 * plus the card's key. The fixture swaps in an in-memory store and a fake clock. card() builds a
 * fresh shown card each time, and that card stands in for the next start because it reads its
 * state from what was stored. The tests also cover how YorbiFolds loads stored states once, what
 * happens when writes fail, the summary line, the arrow animation and forcing a card open.
 */
#include "yorbi_ui/yorbi_fold_card.h"

#include "yorbi_ui/yorbi_look.h"

#include "platform/memory_preferences_store.h"
#include "tests/support/async.h"
#include "tests/support/fake_clock.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

class FoldCardTest : public ::testing::Test
{
protected:
    // The memory store is installed before any card is built so that reads and writes go to it,
    // and it is taken out again when the fixture ends.
    FoldCardTest() { platform::PreferencesStore::setInstanceForTesting(&store); }
    ~FoldCardTest() override { platform::PreferencesStore::setInstanceForTesting(nullptr); }

    YorbiFoldCard *card(const QString &key)
    {
        // Each card is a child of window, which deletes it; window is declared last, so it is
        // destroyed before the store and the clock.
        auto *made = new YorbiFoldCard(key, YorbiGlyph::material(0xE263), QStringLiteral("Text size"),
                                       new QLabel(QStringLiteral("body")), &window);
        made->show();
        return made;
    }

    test::FakeClock clock;
    platform::MemoryPreferencesStore store;
    QWidget window;
};

} // namespace

TEST_F(FoldCardTest, ATappedCardIsStoredAndOpensSoAtTheNextStart)
{
    YorbiFoldCard *first = card(QStringLiteral("profile.text_size"));
    EXPECT_FALSE(first->isOpen());
    QTest::mouseClick(first->panel()->header(), Qt::LeftButton);
    EXPECT_TRUE(first->isOpen());
    EXPECT_EQ(store.getBool(QStringLiteral("yorbi.fold.profile.text_size")), true);
    EXPECT_TRUE(card(QStringLiteral("profile.text_size"))->isOpen());
    EXPECT_FALSE(card(QStringLiteral("profile.who_can_see"))->isOpen());
}

// As the test's name says, stored states are read only up to the value of another kind. So "d",
// stored after the string under "c", comes back closed, and "b" lies outside the prefix.
TEST_F(FoldCardTest, StoredStatesAreReadOnceUpToAValueOfAnotherKind)
{
    ASSERT_TRUE(store.setBool(QStringLiteral("yorbi.fold.a"), true));
    ASSERT_TRUE(store.setBool(QStringLiteral("other.b"), true));
    ASSERT_TRUE(store.setString(QStringLiteral("yorbi.fold.c"), QStringLiteral("yes")));
    ASSERT_TRUE(store.setBool(QStringLiteral("yorbi.fold.d"), true));
    EXPECT_TRUE(card(QStringLiteral("a"))->isOpen());
    EXPECT_TRUE(YorbiFolds::isLoaded());
    // Both calls hand back the same loaded set, so loading happens once.
    EXPECT_TRUE(YorbiFolds::load().sameAs(YorbiFolds::load()));
    EXPECT_FALSE(YorbiFolds::isOpen(QStringLiteral("b"), false));
    EXPECT_FALSE(YorbiFolds::isOpen(QStringLiteral("d"), false));
    // A key never stored falls back to the default passed in.
    EXPECT_TRUE(YorbiFolds::isOpen(QStringLiteral("never.stored"), true));
}

TEST_F(FoldCardTest, TwoCardsOfOneKeyFollowOnlyTheirOwnTaps)
{
    YorbiFoldCard *left = card(QStringLiteral("shared"));
    YorbiFoldCard *right = card(QStringLiteral("shared"));
    QTest::mouseClick(left->panel()->header(), Qt::LeftButton);
    EXPECT_TRUE(left->isOpen());
    // Each card follows only its own taps; another card of the same key picks up the stored state
    // only when newly built.
    EXPECT_FALSE(right->isOpen());
    EXPECT_TRUE(card(QStringLiteral("shared"))->isOpen());

    // With writes failing, the close of the left card is still kept in memory, so a new card of
    // the key starts closed although the store holds true.
    store.setFailWrites(true);
    QTest::mouseClick(left->panel()->header(), Qt::LeftButton);
    EXPECT_FALSE(card(QStringLiteral("shared"))->isOpen());  // kept for the run
}

TEST_F(FoldCardTest, TheSummaryShowsWhileClosedOrAsTheErrorLine)
{
    YorbiFoldCard *section = card(QStringLiteral("summary"));
    YorbiPanel *panel = section->panel();
    section->setSummary(QStringLiteral("Larger"));
    EXPECT_TRUE(panel->summaryShown());
    QTest::mouseClick(panel->header(), Qt::LeftButton);
    EXPECT_FALSE(panel->summaryShown());
    // Attention brings the summary back as the error line even while open, with a dot on the
    // badge; an empty summary hides it either way.
    section->setAttention(true);
    EXPECT_TRUE(panel->summaryShown());
    EXPECT_TRUE(panel->badge()->hasDot());
    section->setSummary(QString());
    EXPECT_FALSE(panel->summaryShown());
}

TEST_F(FoldCardTest, OpeningAnimatesTheArrowOverTwoHundredMilliseconds)
{
    YorbiFoldCard *section = card(QStringLiteral("animated"));
    QTest::mouseClick(section->panel()->header(), Qt::LeftButton);
    // At 96 of 200 ms the turn lies between 0.3 and 0.7; at 216 ms the animation has ended at
    // exactly 1.
    clock.advance(96);
    const double halfway = section->panel()->arrow()->turn();
    EXPECT_GT(halfway, 0.3);
    EXPECT_LT(halfway, 0.7);
    clock.advance(120);
    EXPECT_DOUBLE_EQ(section->panel()->arrow()->turn(), 1.0);
}

TEST_F(FoldCardTest, AForcedStateWinsOnlyWhenItChanges)
{
    YorbiFoldCard *section = card(QStringLiteral("forced"));
    section->setForcedOpen(true);
    EXPECT_TRUE(section->isOpen());
    QTest::mouseClick(section->panel()->header(), Qt::LeftButton);
    EXPECT_FALSE(section->isOpen());
    // Forcing open again while already forced open is no change, so the tap's close stands.
    section->setForcedOpen(true);
    EXPECT_FALSE(section->isOpen());
}
