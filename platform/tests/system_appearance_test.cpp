/*
 * Tests how SystemAppearance decides between light and dark from the GTK_THEME variable, the GTK 3
 * and GTK 4 settings.ini files and KDE's kdeglobals. The session bus address is unset so that no
 * desktop portal can answer. A test override, when set, wins over what was read, and changed is
 * emitted only when the resulting brightness really changes. refresh() re-reads the sources.
 */
#include "platform/system_appearance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace yorbi;
using platform::SystemAppearance;
using Brightness = SystemAppearance::Brightness;

namespace {

QString configPath(const QString &relativePath)
{
    // Resolves relativePath under the writable generic config folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + relativePath;
}

void writeConfig(const QString &relativePath, const QByteArray &text)
{
    const QString path = configPath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// One parameter set: the GTK_THEME value, the config file to write (empty for none), its text, and
// the brightness expected.
struct DesktopCase
{
    const char *gtkTheme;
    const char *file;
    QByteArray text;
    Brightness expected;
};

} // namespace

class SystemAppearanceDesktop : public ::testing::TestWithParam<DesktopCase>
{
protected:
    void SetUp() override
    {
        // The desktop portal of the machine running the tests must not answer for the files.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The appearance object is a singleton, so files left by an earlier case are removed
        // before each case.
        QDir(configPath(QStringLiteral("gtk-3.0"))).removeRecursively();
        QDir(configPath(QStringLiteral("gtk-4.0"))).removeRecursively();
        QFile::remove(configPath(QStringLiteral("kdeglobals")));
    }
};

TEST_P(SystemAppearanceDesktop, ReadsTheDesktopsChoice)
{
    const DesktopCase &desktop = GetParam();
    qputenv("GTK_THEME", desktop.gtkTheme);
    if (*desktop.file)
        writeConfig(QString::fromUtf8(desktop.file), desktop.text);
    SystemAppearance::instance().refresh();
    EXPECT_EQ(SystemAppearance::instance().brightness(), desktop.expected);
}

// Cases in order: nothing set reads light, and a GTK_THEME with a :dark suffix reads dark. A
// GTK_THEME naming a light theme wins over a settings file preferring dark, while the same file
// alone reads dark. A GTK 4 theme name ending in -dark, with spaces around =, reads dark. A dark
// theme name outside [Settings] is ignored, and a dark KDE colour scheme reads dark.
INSTANTIATE_TEST_SUITE_P(
    Settings, SystemAppearanceDesktop,
    ::testing::Values(DesktopCase{"", "", "", Brightness::Light},
                      DesktopCase{"Adwaita:dark", "", "", Brightness::Dark},
                      DesktopCase{"Adwaita", "gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n", Brightness::Light},
                      DesktopCase{"", "gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n", Brightness::Dark},
                      DesktopCase{"", "gtk-4.0/settings.ini", "[Settings]\ngtk-theme-name = Yaru-dark\n", Brightness::Dark},
                      DesktopCase{"", "gtk-3.0/settings.ini", "[Other]\ngtk-theme-name=Adwaita-dark\n", Brightness::Light},
                      DesktopCase{"", "kdeglobals", "[General]\nColorScheme=BreezeDark\n", Brightness::Dark}));

TEST(SystemAppearance, TheTestOverrideWinsAndSignalsOnlyRealChanges)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("GTK_THEME", "");
    SystemAppearance &appearance = SystemAppearance::instance();
    QSignalSpy changed(&appearance, &SystemAppearance::changed);
    // Overriding with the brightness already detected changes nothing, so no signal is emitted.
    appearance.setOverrideForTesting(Brightness::Light);
    EXPECT_EQ(changed.count(), 0);
    appearance.setOverrideForTesting(Brightness::Dark);
    EXPECT_TRUE(appearance.isDark());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Brightness>(), Brightness::Dark);
    // Clearing the override falls back to the detected light look, which is a real change and the
    // second signal.
    appearance.setOverrideForTesting(std::nullopt);
    EXPECT_FALSE(appearance.isDark());
    EXPECT_EQ(changed.count(), 2);
}

TEST(SystemAppearance, ARewrittenSettingsFileIsFollowed)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("GTK_THEME", "");
    writeConfig(QStringLiteral("gtk-3.0/settings.ini"), "[Settings]\ngtk-theme-name=Adwaita\n");
    SystemAppearance &appearance = SystemAppearance::instance();
    EXPECT_FALSE(appearance.isDark());
    writeConfig(QStringLiteral("gtk-3.0/settings.ini"), "[Settings]\ngtk-theme-name=Adwaita-dark\n");
    // refresh() re-reads the rewritten file.
    appearance.refresh();
    EXPECT_TRUE(appearance.isDark());
}
