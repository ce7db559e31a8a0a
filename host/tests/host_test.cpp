/*
 * Tests the host side: argument conversion including a lone surrogate, an engine window that fails
 * to create without the application module, a plain window whose child fills it after a resize,
 * and the fixed plugin order.
 */
#include "host/engine_window.h"
#include "host/host_utils.h"
#include "host/plugin_registration.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorbi;
using namespace yorbi::host;

TEST(HostUtils, EntryArgumentsSkipTheProgramPath)
{
    EXPECT_TRUE(entryArgumentsFromCommandLine({QStringLiteral("/opt/yorbi_contacts")}).isEmpty());
    const QString loneSurrogate(QChar(0xD800));
    // The lone surrogate yields an empty argument in its place, not a dropped one, so the other
    // arguments keep their positions.
    EXPECT_EQ(entryArgumentsFromCommandLine({QStringLiteral("prog"), QStringLiteral("Zoë"), loneSurrogate,
                                             QStringLiteral("😀")}),
              (QList<QByteArray>{"Zo\xc3\xab", "", "\xf0\x9f\x98\x80"}));
}

TEST(HostWindow, CreationFailsAndStaysHiddenWithoutTheApplicationModule)
{
    QTemporaryDir empty;
    EngineWindow window(engine::EngineProject::fromDataFolder(QStringLiteral("data")), empty.path());
    EXPECT_FALSE(window.createHostWindow(QStringLiteral("Yorbi Contacts"), QPoint(10, 10), QSize(1280, 720)));
    EXPECT_FALSE(window.isVisible());
    // The controller exists even though the engine could not start; only its engine is null.
    EXPECT_EQ(window.viewController()->engine(), nullptr);
}

TEST(HostWindow, ChildViewFillsTheWindow)
{
    HostWindow window;
    ASSERT_TRUE(window.createHostWindow(QStringLiteral("T"), QPoint(10, 10), QSize(300, 200)));
    auto *child = new QWidget;
    window.embedChildView(child);
    // The first call shows a window that was hidden; the second finds it already visible.
    EXPECT_FALSE(window.showHostWindow());
    EXPECT_TRUE(window.showHostWindow());
    window.resize(500, 400);
    // Lets the layout apply the new size to the child.
    QCoreApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(0, 0, 500, 400));
}

TEST(PluginRegistration, SixPluginsInTheirFixedOrder)
{
    EXPECT_EQ(pluginRegistrationOrder(),
              (QStringList{QStringLiteral("battery"), QStringLiteral("file_selector"), QStringLiteral("firebase_core"),
                           QStringLiteral("secure_storage"), QStringLiteral("share"), QStringLiteral("url_launcher")}));
}
