/*
 * A 48-pixel profile button whose click opens a menu below it with two entries: the settings label
 * and "Show Hints". Each entry carries an Entry value as its integer tag, and the chosen tag is
 * mapped back to decide what to do. Hints are shown over the screen with the button as context.
 * Settings calls the stored callback with the button. A QPointer guards the button across the wait
 * for the menu.
 */
#include "yorbi_profile/ui/widgets/profile_icon.h"

#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_hints.h"
#include "yorbi_ui/yorbi_sheets.h"

#include <QPointer>

namespace yorbi {

namespace {

// The menu entries carry these as int tags, and openMenu converts the chosen tag back to this
// type.
enum class Entry { settings, showHints };

} // namespace

YorbiProfileIcon::YorbiProfileIcon(OpenSettings onSettings, QString settingsLabel, QWidget *parent)
    : QToolButton(parent)
    , m_onSettings(std::move(onSettings))
    , m_settingsLabel(std::move(settingsLabel))
{
    setIcon(YorbiGlyph::material(MaterialGlyph::accountCircle).icon(28, palette().color(QPalette::WindowText)));
    setIconSize(QSize(28, 28));
    setToolTip(QStringLiteral("Profile"));
    setAccessibleName(QStringLiteral("Profile"));
    setAutoRaise(true);
    setFixedSize(48, 48);
    // The task that openMenu returns is not awaited here.
    connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

QCoro::Task<> YorbiProfileIcon::openMenu()
{
    // The button can be destroyed while the menu is open; the QPointer then turns null, and the
    // coroutine stops without touching this.
    QPointer<YorbiProfileIcon> self(this);
    const QColor primary = AppTheme::current().scheme().primary;
    const QList<YorbiMenuEntry> entries{
        yorbiIconMenuItem(YorbiGlyph::material(MaterialGlyph::settings), primary, m_settingsLabel, int(Entry::settings)),
        yorbiIconMenuItem(YorbiGlyph::material(MaterialGlyph::helpOutline), primary, QStringLiteral("Show Hints"),
                          int(Entry::showHints)),
    };
    // The button's own rectangle in window coordinates, so the menu is placed against the button.
    const QRect below(mapTo(window(), QPoint(0, 0)), size());
    const QVariant chosen = co_await yorbiMenu(this, below, entries);
    // An invalid result means the menu closed without a choice, so nothing is done.
    if (!self || !chosen.isValid())
        co_return;
    // The menu has closed by now, so the hints show the screen itself.
    if (Entry(chosen.toInt()) == Entry::showHints)
        co_await YorbiHints::show(this);
    else if (m_onSettings)
        m_onSettings(this);
}

} // namespace yorbi
