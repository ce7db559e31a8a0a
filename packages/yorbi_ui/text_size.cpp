/*
 * Maps each TextSize value to its stored name, label, subtitle and scale factor, and holds the
 * chosen value in one process-wide Current notifier. load reads the stored name from the
 * preferences store into Current. set updates Current first and then writes the name. apply
 * restyles a page now and again whenever Current reports a change. effectiveFactor multiplies the
 * device's DPI ratio by the chosen factor, and tests can pin the device part through
 * deviceFactorOverride.
 */
#include "yorbi_ui/text_size.h"

#include "yorbi_ui/text_style.h"

#include "platform/preferences_store.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace yorbi {

namespace {
// When set, deviceFactor returns this instead of reading the screen.
std::optional<double> deviceFactorOverride;
} // namespace

QString TextSize::storedName(Value value)
{
    switch (value) {
    case Standard: return QStringLiteral("standard");
    case Large: return QStringLiteral("large");
    case Larger: return QStringLiteral("larger");
    case Largest: return QStringLiteral("largest");
    }
    // Reached only for a value outside the enum, such as a cast integer.
    return QStringLiteral("standard");
}

QString TextSize::label(Value value)
{
    switch (value) {
    case Standard: return QStringLiteral("Standard");
    case Large: return QStringLiteral("Large");
    case Larger: return QStringLiteral("Larger");
    case Largest: return QStringLiteral("Largest");
    }
    return QStringLiteral("Standard");
}

QString TextSize::subtitle(Value value)
{
    switch (value) {
    case Standard: return QStringLiteral("The size your device sets");
    case Large: return QStringLiteral("A fifth bigger");
    case Larger: return QStringLiteral("Nearly half as big again");
    case Largest: return QStringLiteral("Over two thirds bigger");
    }
    return {};
}

double TextSize::factor(Value value)
{
    switch (value) {
    case Standard: return 1.0;
    case Large: return 1.2;
    case Larger: return 1.45;
    case Largest: return 1.7;
    }
    return 1.0;
}

void TextSize::Current::set(Value value)
{
    // An unchanged value sends no notification, so pages are restyled only on a real change.
    if (value == m_value)
        return;
    m_value = value;
    notifyListeners();
}

TextSize::Current &TextSize::current()
{
    static Current current;
    return current;
}

QCoro::Task<> TextSize::load()
{
    const QString stored = platform::PreferencesStore::instance().stringOr(preferenceKey, QString());
    Value chosen = Standard;
    // Only an exact name match selects a value. Anything else leaves Standard.
    for (Value value : values) {
        if (storedName(value) == stored)
            chosen = value;
    }
    current().set(chosen);
    co_return;
}

QCoro::Task<> TextSize::set(Value value)
{
    current().set(value);
    // A failed write leaves the choice in force for this run only.
    (void)platform::PreferencesStore::instance().setString(preferenceKey, storedName(value));
    co_return;
}

void TextSize::apply(QWidget *page)
{
    reapplyTextStyles(page);
    // The page is the connection's context, so the connection ends with the page. The QPointer
    // check also skips a page already gone when the signal arrives.
    QObject::connect(&current(), &ChangeNotifier::changed, page, [page = QPointer<QWidget>(page)] {
        if (page)
            reapplyTextStyles(page);
    });
}

double TextSize::deviceFactor()
{
    if (deviceFactorOverride)
        return *deviceFactorOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, 96 dpi is assumed, giving factor 1. A DPI of 120 gives 1.25, and a
    // non-positive DPI gives 1.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

double TextSize::effectiveFactor()
{
    // For example, a device factor of 1.25 with Large (1.2) scales every font by 1.5.
    return deviceFactor() * factor(current().value());
}

void TextSize::setDeviceFactorForTesting(std::optional<double> factor)
{
    deviceFactorOverride = factor;
}

} // namespace yorbi
