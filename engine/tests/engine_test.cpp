/*
 * Tests the engine through ViewController, using a test module in the folder given by
 * YORBI_TEST_PROGRAM_FOLDER. The module's entry shows its arguments in a label. That lets the
 * tests check argument passing, view size, failure without a data folder or module, the once-only
 * next-frame callback and registrar order.
 */
#include "engine/view_controller.h"

#include "tests/support/async.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorbi;
using namespace yorbi::engine;

namespace {
EngineProject projectWith(QList<QByteArray> arguments)
{
    // A relative data folder, resolved against whichever program folder each test passes.
    EngineProject project = EngineProject::fromDataFolder(QStringLiteral("data"));
    project.entryArguments = std::move(arguments);
    return project;
}
} // namespace

TEST(Engine, RunsTheModuleEntryWithTheArgumentsAndSizesItsView)
{
    ViewController controller(640, 360, projectWith({"--a", "Zoë"}), QStringLiteral(YORBI_TEST_PROGRAM_FOLDER));
    ASSERT_NE(controller.engine(), nullptr);
    auto *label = qobject_cast<QLabel *>(controller.view());
    ASSERT_NE(label, nullptr);
    // The module joins its arguments with spaces, and the non-ASCII argument survives the trip
    // through UTF-8.
    EXPECT_EQ(label->text(), QStringLiteral("--a Zoë"));
    EXPECT_EQ(label->size(), QSize(640, 360));
}

TEST(Engine, MissingDataFolderOrModuleGivesNoEngine)
{
    QTemporaryDir empty;
    // First with no data folder at all, then with an empty one where the module cannot load.
    EXPECT_EQ(ViewController(10, 10, projectWith({}), empty.path()).engine(), nullptr);
    QDir(empty.path()).mkdir(QStringLiteral("data"));
    EXPECT_EQ(ViewController(10, 10, projectWith({}), empty.path()).engine(), nullptr);
}

TEST(Engine, NextFrameCallbackRunsOnceAfterTheFirstDraw)
{
    ViewController controller(100, 50, projectWith({}), QStringLiteral(YORBI_TEST_PROGRAM_FOLDER));
    ASSERT_NE(controller.engine(), nullptr);
    int shown = 0;
    controller.engine()->setNextFrameCallback([&] { ++shown; });
    controller.forceRedraw();
    controller.forceRedraw();
    // Drawing is queued, so nothing has run before the event loop does.
    EXPECT_EQ(shown, 0);
    test::processUntil([&] { return shown > 0; }, 2000);
    // A later frame must not call the callback again, since it was cleared after its first run.
    controller.forceRedraw();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
}

TEST(Engine, RegistrarsKeepTheirOrderAndAreOnePerName)
{
    ViewController controller(10, 10, projectWith({}), QStringLiteral(YORBI_TEST_PROGRAM_FOLDER));
    ASSERT_NE(controller.engine(), nullptr);
    Engine &engine = *controller.engine();
    PluginRegistrar &first = engine.registrarForPlugin(QStringLiteral("battery"));
    engine.registrarForPlugin(QStringLiteral("file_selector"));
    EXPECT_EQ(&engine.registrarForPlugin(QStringLiteral("battery")), &first);
    EXPECT_EQ(engine.pluginNames(), (QStringList{QStringLiteral("battery"), QStringLiteral("file_selector")}));
}
