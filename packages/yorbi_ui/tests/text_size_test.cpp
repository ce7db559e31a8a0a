/*
 * Tests TextSize as one shared setting. Loading accepts only exact lowercase names, set takes
 * effect at once and stores the name when the store allows it, and applied pages rescale every
 * font on each change. The fixture installs an in-memory preferences store and a device factor of
 * 1.0, and removes both overrides on teardown.
 */
#include "yorbi_ui/text_size.h"

#include "yorbi_ui/text_style.h"

#include "platform/memory_preferences_store.h"
#include "tests/support/async.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

class TextSizeTest : public ::testing::Test
{
protected:
    TextSizeTest()
    {
        platform::PreferencesStore::setInstanceForTesting(&store);
        TextSize::setDeviceFactorForTesting(1.0);
    }
    ~TextSizeTest() override
    {
        platform::PreferencesStore::setInstanceForTesting(nullptr);
        TextSize::setDeviceFactorForTesting(std::nullopt);
    }

    platform::MemoryPreferencesStore store;
};

} // namespace

TEST_F(TextSizeTest, LoadAcceptsOnlyTheExactStoredNames)
{
    // A missing, empty, capitalised or unknown name falls back to Standard. Only the four exact
    // lowercase names pick their size.
    const QList<QPair<std::optional<QString>, TextSize::Value>> cases = {
        {std::nullopt, TextSize::Standard}, {QString(), TextSize::Standard},
        {QStringLiteral("Large"), TextSize::Standard}, {QStringLiteral("huge"), TextSize::Standard},
        {QStringLiteral("large"), TextSize::Large}, {QStringLiteral("larger"), TextSize::Larger},
        {QStringLiteral("largest"), TextSize::Largest}, {QStringLiteral("standard"), TextSize::Standard}};
    for (const auto &[stored, expected] : cases) {
        if (stored)
            ASSERT_TRUE(store.setString(TextSize::preferenceKey, *stored));
        else
            ASSERT_TRUE(store.remove(TextSize::preferenceKey));
        // set stores "largest", so the case's value is written again after it. Starting from
        // Largest makes any fallback to Standard visible.
        test::await(TextSize::set(TextSize::Largest));
        if (stored)
            ASSERT_TRUE(store.setString(TextSize::preferenceKey, *stored));
        else
            ASSERT_TRUE(store.remove(TextSize::preferenceKey));
        test::await(TextSize::load());
        EXPECT_EQ(TextSize::current().value(), expected) << stored.value_or(QStringLiteral("(none)")).toStdString();
    }
}

TEST_F(TextSizeTest, SetTakesEffectAtOnceAndIsStoredOrKeptForTheRun)
{
    int changes = 0;
    QObject counting;
    // Counts the changed signals of the current size. Because counting is the context object, the
    // connection ends when counting is destroyed.
    QObject::connect(&TextSize::current(), &ChangeNotifier::changed, &counting, [&] { ++changes; });
    test::await(TextSize::set(TextSize::Larger));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.getString(TextSize::preferenceKey), QStringLiteral("larger"));

    // While writes fail, set still changes the size for the run, and the store keeps "larger".
    store.setFailWrites(true);
    test::await(TextSize::set(TextSize::Large));
    EXPECT_EQ(TextSize::current().value(), TextSize::Large);
    EXPECT_EQ(store.getString(TextSize::preferenceKey), QStringLiteral("larger"));
    EXPECT_EQ(TextSize::label(TextSize::Larger), QStringLiteral("Larger"));
    EXPECT_EQ(TextSize::subtitle(TextSize::Largest), QStringLiteral("Over two thirds bigger"));
}

TEST_F(TextSizeTest, AppliedPagesScaleEveryFontAtEachChange)
{
    TextSize::setDeviceFactorForTesting(1.25);
    test::await(TextSize::set(TextSize::Standard));
    QWidget page;
    auto *title = new QLabel(QStringLiteral("Text size"), &page);
    // The weight given here must stay bold across rescales, which is checked again after the
    // change.
    useTextStyle(title, TextStyle::TitleMedium, QFont::Bold);
    auto *plain = new QLabel(QStringLiteral("Example"), &page);
    TextSize::apply(&page);
    EXPECT_EQ(title->font().pixelSize(), 20);  // 16 at 1.25
    EXPECT_EQ(title->font().weight(), QFont::Bold);
    EXPECT_EQ(plain->font().pixelSize(), 18);  // 14 at 1.25, inherited from the page

    test::await(TextSize::set(TextSize::Largest));
    // Largest on the 1.25 device gives 2.125, so Largest's own factor is 1.7. Then 16 × 2.125 =
    // 34, and 14 × 2.125 = 29.75 rounds to 30.
    EXPECT_DOUBLE_EQ(TextSize::effectiveFactor(), 2.125);
    EXPECT_EQ(title->font().pixelSize(), 34);
    EXPECT_EQ(plain->font().pixelSize(), 30);
    EXPECT_EQ(title->font().weight(), QFont::Bold);
}
