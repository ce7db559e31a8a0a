/*
 * Checks SocialButtonColours and SocialButton. The colours come from a table keyed by provider id
 * and light or dark theme. A button built with a null action ignores clicks and reports itself
 * disabled. shownLabel cuts a long label to one line ending in an ellipsis once the width is too
 * small.
 */
#include "yorbi_account/ui/social_button.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

// Fills both leading fields with the id, a placeholder third field and two empty ones, enough to
// build a button.
SocialProvider provider(const QString &id)
{
    return SocialProvider{id, id, QStringLiteral("X"), {}, {}};
}

} // namespace

TEST(SocialButtonTest, ColoursFollowTheProviderAndTheTheme)
{
    struct Case
    {
        QString id;
        bool dark;
        QRgb background, text, border;
    };
    // Rows give plain RGB; the checks below OR in 0xFF000000, so every colour must be fully
    // opaque, e.g. 0x1877F2 must read back as 0xFF1877F2.
    const Case cases[] = {
        {QStringLiteral("google"), false, 0xFFFFFF, 0x1F1F1F, 0x747775},
        {QStringLiteral("google"), true, 0x131314, 0xE3E3E3, 0x8E918F},
        {QStringLiteral("facebook"), false, 0x1877F2, 0xFFFFFF, 0x1877F2},
        {QStringLiteral("facebook"), true, 0x1877F2, 0xFFFFFF, 0x1877F2},
        {QStringLiteral("apple"), false, 0x000000, 0xFFFFFF, 0x000000},
        {QStringLiteral("apple"), true, 0xFFFFFF, 0x000000, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        const SocialButtonColours colours = SocialButtonColours::of(c.id, c.dark);
        EXPECT_EQ(colours.background.rgba(), 0xFF000000u | c.background) << c.id.toStdString() << c.dark;
        EXPECT_EQ(colours.text.rgba(), 0xFF000000u | c.text) << c.id.toStdString() << c.dark;
        EXPECT_EQ(colours.border.rgba(), 0xFF000000u | c.border) << c.id.toStdString() << c.dark;
    }
}

TEST(SocialButtonTest, WithoutAnActionItDoesNotReact)
{
    int pressed = 0;
    SocialButton live(provider(QStringLiteral("google")), QStringLiteral("Continue with Google"), [&] { ++pressed; });
    SocialButton inert(provider(QStringLiteral("google")), QStringLiteral("Continue with Google"), nullptr);
    // Both buttons get the same size and click, and only the live lambda counts, so pressed ending
    // at 1 shows the inert button swallowed its click.
    for (SocialButton *button : {&live, &inert}) {
        button->resize(320, 48);
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(live.isEnabled());
    EXPECT_FALSE(inert.isEnabled());
    EXPECT_GE(live.sizeHint().height(), 48);
}

TEST(SocialButtonTest, ALongLabelIsCutOnOneLine)
{
    const QString label = QStringLiteral("Continue with a provider whose name goes on and on and on");
    SocialButton button(provider(QStringLiteral("other")), label, [] {});
    // At 2000 px the label fits unchanged; at 200 px it must be shorter, end in U+2026 and stay on
    // one line.
    EXPECT_EQ(button.shownLabel(2000), label);
    const QString cut = button.shownLabel(200);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_LT(cut.size(), label.size());
    EXPECT_FALSE(cut.contains(QLatin1Char('\n')));
}
