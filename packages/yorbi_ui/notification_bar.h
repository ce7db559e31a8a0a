#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace yorbi {

// A banner's button: its label and what pressing it does.
struct BannerAction
{
    QString label;
    std::function<void()> onPressed;
};

struct BannerOptions
{
    std::optional<BannerAction> action;
    // False: no "Dismiss" and no countdown; the banner stays until its action, hide or a newer banner.
    bool dismissible = true;
    // Run only after the user pressed "Dismiss".
    std::function<void()> onDismissed;
    // True: no countdown; the banner stays until "Dismiss", its action, hide or a newer banner.
    bool sticky = false;
};

// The one banner over the top of the window that reports outcomes and errors. A new message
// replaces the one on screen, except that repeating the text on screen without an action changes
// nothing. A context outside any navigator shows nothing.
class NotificationBar
{
public:
    NotificationBar() = delete;

    static void show(const QWidget *context, const QString &text, BannerOptions options = {});
    // Whether the banner on screen carries `text` (from the turn after show until it leaves).
    static bool showing(const QString &text);
    // Takes down the current banner when it carries `text`.
    static void hide(const QString &text);
    // 100 ms a UTF-16 unit, from 1 s to 4 s.
    static std::chrono::milliseconds timeFor(const QString &text);

    // The notice log: records a trimmed text unless it repeats the last one within 2 s.
    static void log(const QString &text);
    static std::optional<QString> lastLogged();
    static QDateTime lastLoggedAt();
};

} // namespace yorbi
