/*
 * Works out whether the desktop prefers a light or a dark look and signals when the answer
 * changes. readDesktop() tries the sources in order and returns the first that answers; the
 * constructor stores that reading, then follows changes through a file watcher on the settings
 * files and their folders, the application's ThemeChange events and the portal's SettingChanged
 * signal. Each change calls refresh(), which watches files again and passes a fresh reading to
 * update(); update() emits changed() only when the effective brightness, the override when set,
 * else the desktop's, differs from before.
 */
#include "platform/system_appearance.h"

#include "platform/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QStandardPaths>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

namespace yorbi::platform {

namespace {

using Brightness = SystemAppearance::Brightness;

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QStringList gtkSettingsFiles()
{
    const QString home = configHome();
    // GTK 4 comes first, so its file wins when both answer.
    return {home + QStringLiteral("/gtk-4.0/settings.ini"), home + QStringLiteral("/gtk-3.0/settings.ini")};
}

QString kdeGlobalsFile()
{
    return configHome() + QStringLiteral("/kdeglobals");
}

// The value of `key` in the [section] of an ini-style text, trimmed; nothing when absent.
std::optional<QString> iniValue(const QString &text, const QString &section, const QString &key)
{
    // Lines before any header are ignored since inSection starts false, the first match is
    // returned, and a line beginning with '=' is skipped; for example "[Settings]\ngtk-theme-name
    // = Adwaita-dark" gives "Adwaita-dark" for Settings and gtk-theme-name.
    bool inSection = false;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Every header decides afresh, so a later header of another name ends the section.
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inSection && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

bool namesDark(const QString &name)
{
    // A case-insensitive substring test: "Breeze-Dark" and "Adwaita-dark" count as dark, "Breeze"
    // as light.
    return name.contains(QLatin1String("dark"), Qt::CaseInsensitive);
}

std::optional<Brightness> fromGtkSettings(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QString text;
    try {
        // Any read failure makes this file say nothing, so the next source is tried.
        text = readUtf8File(path);
    } catch (...) {
        return std::nullopt;
    }
    const QString section = QStringLiteral("Settings");
    if (const auto prefer = iniValue(text, section, QStringLiteral("gtk-application-prefer-dark-theme"))) {
        // Only 1 or "true" decides Dark; any other value, such as 0, does not decide Light, and
        // the theme name is consulted next.
        if (*prefer == QLatin1String("1") || prefer->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return Brightness::Dark;
    }
    if (const auto theme = iniValue(text, section, QStringLiteral("gtk-theme-name")))
        return namesDark(*theme) ? Brightness::Dark : Brightness::Light;
    return std::nullopt;
}

std::optional<Brightness> fromKdeGlobals()
{
    if (!QFileInfo::exists(kdeGlobalsFile()))
        return std::nullopt;
    try {
        // The scheme is read from the [General] section; a read error gives nothing.
        if (const auto scheme = iniValue(readUtf8File(kdeGlobalsFile()), QStringLiteral("General"), QStringLiteral("ColorScheme")))
            return namesDark(*scheme) ? Brightness::Dark : Brightness::Light;
    } catch (...) {
    }
    return std::nullopt;
}

#ifdef QT_DBUS_LIB
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal's color-scheme: 1 prefers dark, 2 prefers light, 0 has no preference.
std::optional<Brightness> fromColorScheme(const QVariant &value)
{
    QVariant inner = value;
    // A value may arrive wrapped in QDBusVariant, possibly more than once; the loop unwraps until
    // a plain value remains.
    while (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    // A value that cannot convert reads as 0, so as no preference.
    switch (inner.toUInt()) {
    case 1:
        return Brightness::Dark;
    case 2:
        return Brightness::Light;
    default:
        return std::nullopt;
    }
}

std::optional<Brightness> fromPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, QStringLiteral("Read"));
    call << appearanceNamespace << colorSchemeKey;
    // Asked once at start and on changes; a desktop without the portal answers at once with an error.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    // An error reply or a reply without arguments says nothing.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return fromColorScheme(reply.arguments().constFirst());
}
#endif

Brightness readDesktop()
{
#ifdef Q_OS_WIN
    const QSettings personalize(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                                QSettings::NativeFormat);
    // A missing value defaults to 1, so light; only exactly 0 reads as dark.
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0 ? Brightness::Dark : Brightness::Light;
#else
#ifdef QT_DBUS_LIB
    // A portal answering 0, no preference, falls through to the other sources.
    if (const auto portal = fromPortal())
        return *portal;
#endif
    const QString gtkTheme = qEnvironmentVariable("GTK_THEME");
    // Any non-empty GTK_THEME decides, before the settings files are read.
    if (!gtkTheme.isEmpty())
        return namesDark(gtkTheme) ? Brightness::Dark : Brightness::Light;
    for (const QString &path : gtkSettingsFiles()) {
        if (const auto brightness = fromGtkSettings(path))
            return *brightness;
    }
    // Light when no source answers.
    return fromKdeGlobals().value_or(Brightness::Light);
#endif
}

} // namespace

SystemAppearance::SystemAppearance()
    : m_desktop(readDesktop())
    , m_watcher(new QFileSystemWatcher(this))
{
    // Paths that exist now are watched; others are picked up by later refresh() calls.
    watchSettingsFiles();
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &SystemAppearance::refresh);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &SystemAppearance::refresh);
    // The filter on the application object lets eventFilter() see its ThemeChange events; with no
    // application yet, theme events are not followed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
#ifdef QT_DBUS_LIB
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The subscription names the slot by its string signature, which must match
    // portalSettingChanged's declaration.
    if (bus.isConnected())
        bus.connect(portalService, portalPath, portalSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
#endif
}

#ifdef QT_DBUS_LIB
void SystemAppearance::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &)
{
    // Changes to other portal settings are ignored.
    if (group == appearanceNamespace && key == colorSchemeKey)
        refresh();
}
#endif

SystemAppearance &SystemAppearance::instance()
{
    // Built on the first call; an application object should exist by then for the event filter to
    // be installed.
    static SystemAppearance appearance;
    return appearance;
}

void SystemAppearance::setOverrideForTesting(std::optional<Brightness> brightness)
{
    // Keeps the desktop reading and replaces only the override; nullopt lets the desktop's answer
    // show again.
    update(m_desktop, brightness);
}

void SystemAppearance::refresh()
{
    // Watching again first picks up settings files or folders that appeared since the last call.
    watchSettingsFiles();
    update(readDesktop(), m_override);
}

bool SystemAppearance::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ThemeChange && watched == QCoreApplication::instance())
        refresh();
    // Returning false lets every event go on to its target.
    return false;
}

void SystemAppearance::watchSettingsFiles()
{
    QStringList paths = gtkSettingsFiles();
    paths << kdeGlobalsFile();
    for (const QString &path : paths) {
        // The folder tells of a file that appears; the file of changes to it.
        const QString folder = QFileInfo(path).absolutePath();
        // The contains checks avoid adding a path twice; a path that does not exist yet is skipped
        // until a later refresh() finds it.
        if (QFileInfo::exists(folder) && !m_watcher->directories().contains(folder))
            m_watcher->addPath(folder);
        if (QFileInfo::exists(path) && !m_watcher->files().contains(path))
            m_watcher->addPath(path);
    }
}

void SystemAppearance::update(Brightness desktop, std::optional<Brightness> override)
{
    // The effective brightness is compared, so a desktop change under an override emits nothing;
    // for example, with the override Dark, the desktop going from Light to Dark gives no signal.
    const Brightness before = brightness();
    m_desktop = desktop;
    m_override = override;
    if (brightness() != before)
        Q_EMIT changed(brightness());
}

} // namespace yorbi::platform
