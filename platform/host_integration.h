#pragma once

class QWidget;

namespace yorbi::platform {

// The few operating-system calls of the host program. Windows has a console to attach, COM to
// start, and a dark title bar to ask for; on Linux the terminal's streams are inherited, nothing
// needs COM, and the window manager draws the title bar in the desktop's own theme.
class HostIntegration
{
public:
    // Attaches the parent process's console when there is one; false when there is none to inherit.
    static bool attachParentConsole();
    // Opens a console of the program's own when a debugger is present and none was inherited.
    static void attachDebugConsole();
    static void initialiseMainThread();
    static void uninitialiseMainThread();
    // Makes the window's title bar follow the system's light or dark setting.
    static void applySystemTheme(QWidget *window);
};

} // namespace yorbi::platform
