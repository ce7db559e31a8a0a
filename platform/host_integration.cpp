#include "platform/host_integration.h"

#include <unistd.h>

namespace yorbi::platform {

bool HostIntegration::attachParentConsole()
{
    // A program started from a terminal already writes to it.
    return isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
}

void HostIntegration::attachDebugConsole()
{
    // Debuggers on Linux show the program's own streams.
}

void HostIntegration::initialiseMainThread() {}

void HostIntegration::uninitialiseMainThread() {}

void HostIntegration::applySystemTheme(QWidget *)
{
    // The window manager themes the title bar itself.
}

} // namespace yorbi::platform
