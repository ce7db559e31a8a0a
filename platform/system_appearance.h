#pragma once

#include <QObject>

#include <optional>

#ifdef QT_DBUS_LIB
#include <QDBusVariant>
#endif

class QFileSystemWatcher;

namespace yorbi::platform {

// Whether the desktop asks applications for a light or a dark look, and when that changes.
// Linux: the desktop portal's color-scheme when it states a preference; else the GTK_THEME
// variable, the GTK 4 and GTK 3 settings files (prefer-dark, or a theme name with "dark") and
// KDE's colour scheme, in that order; light when none says. Windows: the AppsUseLightTheme
// registry value. Changes (portal signal, settings files, theme events) are followed.
class SystemAppearance : public QObject
{
    Q_OBJECT
public:
    enum class Brightness { Light, Dark };
    Q_ENUM(Brightness)

    static SystemAppearance &instance();

    Brightness brightness() const { return m_override.value_or(m_desktop); }
    bool isDark() const { return brightness() == Brightness::Dark; }

    // Fixes the answer for tests (nullopt: the desktop's again); signals like a desktop change.
    void setOverrideForTesting(std::optional<Brightness> brightness);
    // Reads the desktop's choice again.
    void refresh();

Q_SIGNALS:
    void changed(yorbi::platform::SystemAppearance::Brightness brightness);

#ifdef QT_DBUS_LIB
private Q_SLOTS:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
#endif

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SystemAppearance();
    void watchSettingsFiles();
    void update(Brightness desktop, std::optional<Brightness> override);

    Brightness m_desktop = Brightness::Light;
    std::optional<Brightness> m_override;
    QFileSystemWatcher *m_watcher;
};

} // namespace yorbi::platform
