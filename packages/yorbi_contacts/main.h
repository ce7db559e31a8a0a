#pragma once

class QWidget;

namespace yorbi {

// The application's entry, run once on the UI thread: makes the contacts cache and the stores
// that live for the whole run, starts the background loads, sets the hooks through which lower
// packages call up into the application, and gives the root view. It awaits nothing.
QWidget *main();

// The name of the platform this build runs on, sent with every sign-in and sign-up.
const char *platformName();

} // namespace yorbi
