/*
 * Exercises small widgets and helpers: the password eye that flips a line edit's echo mode, the
 * bold name style and opaque tint, and the legal links that open pages through a recording URL
 * launcher. The legal tests run in the route fixture, so a browser that fails to start can show up
 * as a notification banner.
 */
#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/notification_bar.h"
#include "yorbi_ui/password_eye.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_legal.h"
#include "yorbi_ui/yorbi_people.h"

#include "platform/recording_url_launcher.h"

#include "kit_route_fixture.h"

#include <QAction>
#include <QLineEdit>

namespace yorbi {
namespace {

TEST(PasswordEyeTest, StartsHiddenAndFlipsWithItsTooltip)
{
    QLineEdit field;
    PasswordEye eye(&field);
    EXPECT_TRUE(eye.isObscured());
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_EQ(eye.eye()->toolTip(), QStringLiteral("Show password"));
    // Triggering the eye's action flips both the echo mode and the tooltip. The tooltip names what
    // the next trigger will do, not the current state.
    eye.eye()->trigger();
    EXPECT_FALSE(eye.isObscured());
    EXPECT_EQ(field.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye.eye()->toolTip(), QStringLiteral("Hide password"));
}

TEST(YorbiPeopleTest, NameStyleIsBoldAndKeepsItsColourUnlessGivenOne)
{
    const YorbiTextLook body{QFont(), QColor(Qt::darkGreen)};
    const YorbiTextLook kept = yorbiNameStyle(body);
    EXPECT_EQ(kept.font.weight(), QFont::Bold);
    EXPECT_EQ(kept.colour, QColor(Qt::darkGreen));
    EXPECT_EQ(yorbiNameStyle(body, QColor(Qt::red)).colour, QColor(Qt::red));
}

TEST(YorbiPeopleTest, TintIsOpaqueAndSoftOverTheSurface)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    const QColor tint = yorbiTint(QColor(Qt::red));
    EXPECT_EQ(tint.alpha(), 255);
    // The expected colour blends red over the scheme surface at 0.30 in a dark scheme and at 0.16
    // in a light one, so the check holds whichever theme is current.
    EXPECT_EQ(tint, tintOver(QColor(Qt::red), scheme.dark ? 0.30 : 0.16, scheme.surface));
}

class YorbiLegalTest : public test::KitRouteTest
{
public:
    // Records each URL it is asked to open and can be told to fail at start.
    platform::RecordingUrlLauncher launcher;
};

TEST_F(YorbiLegalTest, ABrowserThatDoesNotStartGivesTheBanner)
{
    const QUrl terms(QStringLiteral("https://yorbi.example/terms/"));
    test::await(YorbiLegal::open(home, terms));
    EXPECT_EQ(launcher.opened, QList<QUrl>{terms});

    // With failToStart set, opening the same URL must show a banner naming it. processUntil waits
    // up to 500 ms for the banner to appear.
    launcher.failToStart = true;
    test::await(YorbiLegal::open(home, terms));
    const QString banner = QStringLiteral("Could not open https://yorbi.example/terms/");
    test::processUntil([&] { return NotificationBar::showing(banner); }, 500);
    EXPECT_TRUE(NotificationBar::showing(banner));
}

TEST_F(YorbiLegalTest, AgreeLineLinksOpenTheTermsAndPrivacyPagesOfTheService)
{
    EXPECT_EQ(YorbiAgreeLine::words(QStringLiteral("signing up")),
              QStringLiteral("By signing up you agree to the Terms of use and Privacy policy."));
    EXPECT_TRUE(YorbiLegal::terms().toString().endsWith(QStringLiteral("/terms/")));
    EXPECT_TRUE(YorbiLegal::privacy().toString().endsWith(QStringLiteral("/privacy/")));
    // Both pages must sit on the same host.
    EXPECT_EQ(YorbiLegal::terms().host(), YorbiLegal::privacy().host());

    YorbiAgreeLine line(QStringLiteral("signing up"), home);
    // Emitting linkActivated directly acts as a click on each link, and the part after
    // yorbi-legal: picks the page. The recorded order must match the order of emission.
    Q_EMIT line.linkActivated(QStringLiteral("yorbi-legal:privacy"));
    Q_EMIT line.linkActivated(QStringLiteral("yorbi-legal:terms"));
    test::processUntil([&] { return launcher.opened.size() == 2; }, 500);
    EXPECT_EQ(launcher.opened, (QList<QUrl>{YorbiLegal::privacy(), YorbiLegal::terms()}));
}

} // namespace
} // namespace yorbi
