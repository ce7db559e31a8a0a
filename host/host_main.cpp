// The program yorbi_contacts: one window that embeds the application module's root view.
#include "engine/engine_project.h"
#include "host/engine_window.h"
#include "host/host_utils.h"
#include "host/version.h"
#include "platform/host_integration.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace yorbi;
    if (!platform::HostIntegration::attachParentConsole())
        platform::HostIntegration::attachDebugConsole();
    platform::HostIntegration::initialiseMainThread();

    QApplication app(argc, argv);
    // The names also name the app-data folder, so they are set before the module starts.
    QApplication::setOrganizationName(host::companyName);
    QApplication::setApplicationName(host::productName);
    QApplication::setApplicationVersion(host::productVersion);
    QApplication::setQuitOnLastWindowClosed(false);

    engine::EngineProject project = engine::EngineProject::fromDataFolder(QStringLiteral("data"));
    project.entryArguments = host::entryArgumentsFromCommandLine(QApplication::arguments());

    auto window = std::make_unique<host::EngineWindow>(project, QApplication::applicationDirPath());
    if (!window->createHostWindow(host::productName, QPoint(10, 10), QSize(1280, 720)))
        return 1;
    window->quitWhenClosed(true);
    const int code = app.exec();
    platform::HostIntegration::uninitialiseMainThread();
    window.reset();
    return code;
}
