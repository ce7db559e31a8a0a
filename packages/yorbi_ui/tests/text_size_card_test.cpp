/*
 * Tests the text size card inside a page scaled by TextSize::apply. Choosing a row must update the
 * current size, the stored preference, the radio states, the summary shown on the closed card and
 * every font on the page. The fixture installs an in-memory preferences store and a device factor
 * of 1.0, resets the size to Standard with nothing stored, and removes both overrides on teardown.
 * showCard deletes and rebuilds the page on each call, so card pointers from an earlier call must
 * not be reused.
 */
#include "yorbi_ui/text_size_card.h"

#include "yorbi_ui/text_style.h"
#include "yorbi_ui/yorbi_fold_card.h"
#include "yorbi_ui/yorbi_look.h"

#include "platform/memory_preferences_store.h"
#include "tests/support/async.h"
#include "tests/support/fake_clock.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

class TextSizeCardTest : public ::testing::Test
{
protected:
    TextSizeCardTest()
    {
        platform::PreferencesStore::setInstanceForTesting(&store);
        TextSize::setDeviceFactorForTesting(1.0);
        // set stores the value it is given, so the key is removed right after. Each test therefore
        // starts showing Standard with no stored choice.
        test::await(TextSize::set(TextSize::Standard));
        (void)store.remove(TextSize::preferenceKey);
    }
    ~TextSizeCardTest() override
    {
        // The layout and addWidget put the label and the card under the page, so deleting the page
        // frees them too.
        delete page;
        platform::PreferencesStore::setInstanceForTesting(nullptr);
        TextSize::setDeviceFactorForTesting(std::nullopt);
    }

    // A page wrapped like every page of the application, holding the card and one other text.
    TextSizeCard *showCard()
    {
        // Deleting the old page first lets a test call showCard more than once, as the device
        // factor loop does.
        delete page;
        page = new QWidget;
        page->resize(420, 900);
        auto *column = new QVBoxLayout(page);
        other = new QLabel(QStringLiteral("Contacts"));
        useTextStyle(other, TextStyle::BodyMedium);
        column->addWidget(other);
        auto *card = new TextSizeCard(QStringLiteral("profile.text_size"));
        column->addWidget(card);
        // Scales the whole page, including both the Contacts label and the card.
        TextSize::apply(page);
        page->show();
        return card;
    }

    // Returns the header text shown while the card is closed. It skips the fixed "Text size" title
    // and any empty or hidden label, and is empty when no summary is shown.
    static QString shownSummary(TextSizeCard *card)
    {
        if (!card->foldCard()->panel()->summaryShown())
            return {};
        for (QLabel *label : card->foldCard()->panel()->header()->findChildren<QLabel *>()) {
            if (label->isVisibleTo(card) && !label->text().isEmpty() && label->text() != QStringLiteral("Text size"))
                return label->text();
        }
        return {};
    }

    test::FakeClock clock;
    platform::MemoryPreferencesStore store;
    QWidget *page = nullptr;
    QLabel *other = nullptr;
};

} // namespace

TEST_F(TextSizeCardTest, ChoosingARowResizesEveryTextAtOnceAndStoresTheChoice)
{
    TextSizeCard *card = showCard();
    EXPECT_EQ(shownSummary(card), QStringLiteral("Standard"));
    EXPECT_TRUE(card->choice(TextSize::Standard)->isChecked());
    // At Standard with device factor 1.0, the body label is 14 px and the card's example is 16 px.
    EXPECT_EQ(other->font().pixelSize(), 14);
    EXPECT_EQ(card->example()->font().pixelSize(), 16);

    // Clicking the row, the parent of its title, must choose the size just as clicking the radio
    // does.
    QTest::mouseClick(card->rowTitle(TextSize::Larger)->parentWidget(), Qt::LeftButton);
    EXPECT_EQ(TextSize::current().value(), TextSize::Larger);
    EXPECT_EQ(store.getString(TextSize::preferenceKey), QStringLiteral("larger"));
    EXPECT_TRUE(card->choice(TextSize::Larger)->isChecked());
    EXPECT_FALSE(card->choice(TextSize::Standard)->isChecked());
    EXPECT_EQ(shownSummary(card), QStringLiteral("Larger"));
    EXPECT_EQ(other->font().pixelSize(), 20);             // 14 at 1.45
    EXPECT_EQ(card->example()->font().pixelSize(), 23);   // 16 at 1.45

    // The radio itself chooses as well.
    QTest::mouseClick(card->choice(TextSize::Largest), Qt::LeftButton);
    EXPECT_EQ(TextSize::current().value(), TextSize::Largest);
    EXPECT_EQ(store.getString(TextSize::preferenceKey), QStringLiteral("largest"));
}

TEST_F(TextSizeCardTest, TheStoredChoiceIsWhatTheNextStartShows)
{
    showCard();
    test::await(TextSize::set(TextSize::Larger));
    delete page;
    page = nullptr;

    // The next run starts at Standard until the stored choice is read.
    test::await(TextSize::set(TextSize::Standard));
    // The stored name is written after set, because set would overwrite it. Until load reads the
    // store, the card still shows Standard.
    ASSERT_TRUE(store.setString(TextSize::preferenceKey, QStringLiteral("larger")));
    TextSizeCard *card = showCard();
    EXPECT_EQ(shownSummary(card), QStringLiteral("Standard"));
    test::await(TextSize::load());
    EXPECT_EQ(shownSummary(card), QStringLiteral("Larger"));
    EXPECT_TRUE(card->choice(TextSize::Larger)->isChecked());
    EXPECT_EQ(card->example()->font().pixelSize(), 23);
}

TEST_F(TextSizeCardTest, RowTitlesPreviewTheirOwnSizeOverTheDevicesWhateverIsChosen)
{
    struct Case
    {
        double device;
        TextSize::Value chosen;
    };
    // Each device factor is paired with two different chosen sizes, to show that the row titles do
    // not follow the choice.
    for (const Case &c : {Case{1.0, TextSize::Standard}, Case{1.0, TextSize::Largest}, Case{1.25, TextSize::Large},
                          Case{1.25, TextSize::Largest}}) {
        TextSize::setDeviceFactorForTesting(c.device);
        test::await(TextSize::set(c.chosen));
        TextSizeCard *card = showCard();
        for (TextSize::Value row : TextSize::values) {
            // Each row title is 16 px times the device factor times that row's own factor. For
            // example, Larger on a 1.25 device gives 16 × 1.25 × 1.45 = 29.
            EXPECT_EQ(card->rowTitle(row)->font().pixelSize(), qRound(16 * c.device * TextSize::factor(row)))
                << c.device << " " << TextSize::label(c.chosen).toStdString() << " row " << TextSize::label(row).toStdString();
        }
        // Only the example follows the chosen size.
        EXPECT_EQ(card->example()->font().pixelSize(), qRound(16 * c.device * TextSize::factor(c.chosen)));
    }
}

TEST_F(TextSizeCardTest, TheSummaryShowsOnlyWhileTheCardIsClosed)
{
    TextSizeCard *card = showCard();
    ASSERT_FALSE(card->foldCard()->isOpen());
    QTest::mouseClick(card->foldCard()->panel()->header(), Qt::LeftButton);
    EXPECT_TRUE(card->foldCard()->isOpen());
    EXPECT_EQ(shownSummary(card), QString());
    // Opening the card stores its open state under "yorbi.fold." followed by the card's key.
    EXPECT_EQ(store.getBool(QStringLiteral("yorbi.fold.profile.text_size")), true);
}
