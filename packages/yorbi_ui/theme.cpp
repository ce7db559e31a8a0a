/*
 * Builds the application's palette, style sheet, field theme and tooltip look from one colour
 * scheme, and keeps a single shown theme that follows the system's light or dark setting. A
 * process-wide switcher holds the theme on screen. Until install runs, current() returns the light
 * theme made in the switcher's constructor. install loads the fonts, starts the tooltip bubble and
 * shows the system's scheme at once. Each later system change starts a 200 ms tween whose steps
 * blend from the scheme shown at that moment to the current target, pushing palette, style sheet
 * and tooltip look to the whole application at every step.
 */
#include "yorbi_ui/theme.h"

#include "yorbi_ui/app_fonts.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/tween.h"

#include "platform/system_appearance.h"
#include "toolkit/tooltip_bubble.h"

#include <QApplication>


namespace yorbi {

namespace {

// The length of one theme switch. Each system change restarts the tween over this span.
constexpr std::chrono::milliseconds switchTime{200};

// Replaces the alpha rather than scaling it, so a colour at alpha 0.5 given 0.7 ends at 0.7.
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// Writes alpha as the 0–255 integer from alpha(), so an opaque colour gives "rgba(r, g, b, 255)".
QString css(const QColor &colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// Shows the theme on screen, and walks it to a new one over 200 ms when the system changes.
class ThemeSwitcher : public QObject
{
public:
    // A function-local static: one switcher for the process, built on first use by either
    // current() or install().
    static ThemeSwitcher &instance()
    {
        static ThemeSwitcher switcher;
        return switcher;
    }

    const AppTheme &shown() const { return m_shown; }

    // A second call returns at once, so the fonts, the tooltip bubble and the system connection
    // are set up only once.
    void install()
    {
        if (m_installed)
            return;
        m_installed = true;
        AppFonts::load();
        toolkit::TooltipBubble::instance().install();
        // Shows the target without a tween, so the first frame already has the system's
        // brightness.
        show(target().scheme());
        connect(&platform::SystemAppearance::instance(), &platform::SystemAppearance::changed, this, [this] { begin(); });
    }

private:
    // Starts light so current() has a theme before install. The tween hands every value it reports
    // to step.
    ThemeSwitcher()
        : m_shown(AppTheme::light())
        , m_switch(this, [this](double t) { step(t); })
    {
    }

    // Read anew on each call, so a second system change during a switch redirects the rest of it
    // to the latest brightness.
    static AppTheme target() { return platform::SystemAppearance::instance().isDark() ? AppTheme::dark() : AppTheme::light(); }

    // Starts from what is on screen, which may be a half-blended scheme, so an interrupted switch
    // goes on without a jump. Tween::start reports t = 0 at once, which shows m_from again.
    void begin()
    {
        m_from = m_shown.scheme();
        m_switch.start(0.0, 1.0, switchTime);
    }

    // At t = 1 the target itself is shown rather than a blend, so the switch ends on exactly the
    // scheme of light() or dark().
    void step(double t)
    {
        const ColorScheme to = target().scheme();
        show(t >= 1.0 ? to : ColorScheme::lerp(m_from, to, t));
    }

    // Rebuilds the whole AppTheme and resets the application palette and style sheet on every
    // step. With 16 ms ticks, that is about a dozen rebuilds per switch.
    void show(const ColorScheme &scheme)
    {
        m_shown = AppTheme(scheme);
        QApplication::setPalette(m_shown.palette());
        qApp->setStyleSheet(m_shown.styleSheet());
        toolkit::TooltipBubble::instance().setLook(m_shown.tooltipLook());
    }

    bool m_installed = false;
    AppTheme m_shown;
    // The scheme at the start of the running switch. It is read only while the tween runs.
    ColorScheme m_from;
    Tween m_switch;
};

} // namespace

// The order of the checks sets the precedence. For example, (true, true, true) gives focusedError,
// (false, true, true) gives disabled, and (true, false, false) gives enabled.
FieldSide FieldTheme::sideFor(bool enabledState, bool inError, bool hasFocus) const
{
    if (!enabledState)
        return disabled;
    if (inError)
        return hasFocus ? focusedError : error;
    return hasFocus ? focused : enabled;
}

AppTheme::AppTheme(ColorScheme scheme)
    : m_scheme(std::move(scheme))
{
}

// Light and dark share the seed and differ only in the dark flag passed to fromSeed.
AppTheme AppTheme::light()
{
    return AppTheme(ColorScheme::fromSeed(QColor::fromRgba(seed), false));
}

AppTheme AppTheme::dark()
{
    return AppTheme(ColorScheme::fromSeed(QColor::fromRgba(seed), true));
}

// Static, so it can be built from any scheme, including one mid-blend. Focused and focused-error
// sides are 1.6 wide and the rest 1.0. Hint and disabled are the scheme colours at alpha 0.7 and
// 0.5.
FieldTheme AppTheme::fieldTheme(const ColorScheme &scheme)
{
    FieldTheme theme;
    theme.fill = scheme.surfaceContainerLow;
    theme.border = fieldBorder();
    theme.floatingLabel = scheme.primary;
    theme.hint = withAlpha(scheme.onSurfaceVariant, 0.7);
    theme.disabled = {withAlpha(scheme.outlineVariant, 0.5), 1.0};
    theme.error = {scheme.error, 1.0};
    theme.focusedError = {scheme.error, 1.6};
    theme.focused = {scheme.primary, 1.6};
    theme.enabled = {scheme.outlineVariant, 1.0};
    return theme;
}

// All three colour groups get the same roles. Only the Disabled group dims WindowText, Text and
// ButtonText to alpha 0.38. Backgrounds, placeholder and highlight stay unchanged there.
QPalette AppTheme::palette() const
{
    const ColorScheme &s = m_scheme;
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        auto text = [&](const QColor &colour) { return disabled ? withAlpha(colour, 0.38) : colour; };
        palette.setColor(group, QPalette::Window, s.surface);
        palette.setColor(group, QPalette::WindowText, text(s.onSurface));
        palette.setColor(group, QPalette::Base, s.surfaceContainerLow);
        palette.setColor(group, QPalette::AlternateBase, s.surfaceContainer);
        palette.setColor(group, QPalette::Text, text(s.onSurface));
        palette.setColor(group, QPalette::PlaceholderText, s.onSurfaceVariant);
        palette.setColor(group, QPalette::Button, s.surfaceContainerHighest);
        palette.setColor(group, QPalette::ButtonText, text(s.onSurface));
        palette.setColor(group, QPalette::Highlight, s.primary);
        palette.setColor(group, QPalette::HighlightedText, s.onPrimary);
        palette.setColor(group, QPalette::ToolTipBase, s.inverseSurface);
        palette.setColor(group, QPalette::ToolTipText, s.onInverseSurface);
        palette.setColor(group, QPalette::Link, s.primary);
        palette.setColor(group, QPalette::BrightText, s.error);
        palette.setColor(group, QPalette::Mid, s.outlineVariant);
        palette.setColor(group, QPalette::Dark, s.outline);
        palette.setColor(group, QPalette::Shadow, s.shadow);
    }
    return palette;
}

// Field colours come from fieldTheme, so styled fields and self-painted ones share the same sides
// for each state. Every placeholder is filled from the scheme passed in, so a mid-switch scheme
// gives a mid-switch sheet.
QString AppTheme::styleSheet() const
{
    const ColorScheme &s = m_scheme;
    const FieldTheme field = fieldTheme(s);
    const QColor thumb = withAlpha(s.onSurface, 0.45);
    const QColor track = withAlpha(s.onSurface, 0.06);
    // int() truncates, so a radius of 16.7 would become 16px. The default is 16.
    const int radius = int(field.border.radius);
    QString sheet;
    // Text fields: filled and outlined; 2 px stands for the focused 1.6, with 1 px less padding.
    sheet += QStringLiteral(
                 "QLineEdit, QTextEdit, QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: %3px;"
                 " padding: 12px 16px; selection-background-color: %4; }"
                 "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid %5; padding: 11px 15px; }"
                 "QLineEdit[yorbiError=\"true\"], QTextEdit[yorbiError=\"true\"] { border: 1px solid %6; padding: 12px 16px; }"
                 "QLineEdit[yorbiError=\"true\"]:focus, QTextEdit[yorbiError=\"true\"]:focus { border: 2px solid %6; padding: 11px 15px; }"
                 "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled,"
                 " QLineEdit[yorbiError=\"true\"]:disabled, QTextEdit[yorbiError=\"true\"]:disabled"
                 " { border: 1px solid %7; padding: 12px 16px; }")
                 .arg(css(field.fill), css(field.enabled.colour))
                 .arg(radius)
                 .arg(css(withAlpha(s.primary, 0.4)), css(field.focused.colour), css(field.error.colour), css(field.disabled.colour));
    // Scroll bars: thumb and track always drawn; 8 px vertical and 4 px horizontal, 2 px apart from the content.
    sheet += QStringLiteral(
                 "QScrollBar:vertical { background: %1; width: 8px; margin: 2px 0px 2px 2px; border: none; }"
                 "QScrollBar:horizontal { background: %1; height: 4px; margin: 2px 2px 0px 2px; border: none; }"
                 "QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 24px; }"
                 "QScrollBar::handle:horizontal { background: %2; border-radius: 2px; min-width: 24px; }"
                 "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }"
                 "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                 .arg(css(track), css(thumb));
    // Buttons: filled and outlined ones are stadiums at least 52 high; text buttons stadiums.
    sheet += QStringLiteral(
                 "QPushButton[yorbiButton=\"filled\"] { background: %1; color: %2; border: none; border-radius: 26px;"
                 " min-height: 52px; padding: 0px 24px; }"
                 "QPushButton[yorbiButton=\"filled\"]:disabled { background: %3; color: %4; }"
                 "QPushButton[yorbiButton=\"outlined\"] { background: transparent; color: %1; border: 1px solid %5;"
                 " border-radius: 26px; min-height: 52px; padding: 0px 24px; }"
                 "QPushButton[yorbiButton=\"text\"] { background: transparent; color: %1; border: none; border-radius: 20px;"
                 " min-height: 40px; padding: 0px 12px; }")
                 .arg(css(s.primary), css(s.onPrimary), css(withAlpha(s.onSurface, 0.12)), css(withAlpha(s.onSurface, 0.38)),
                      css(s.outlineVariant));
    // Checked indicators take primary for both fill and border. The selected menu item gets an 8%
    // on-surface overlay on the low surface container.
    sheet += QStringLiteral("QCheckBox::indicator { width: 18px; height: 18px; border-radius: 6px; border: 2px solid %1; }"
                            "QCheckBox::indicator:checked { background: %2; border-color: %2; }"
                            "QMenu { background: %3; color: %4; padding: 8px 0px; }"
                            "QMenu::item { padding: 8px 16px; }"
                            "QMenu::item:selected { background: %5; }")
                 .arg(css(s.onSurfaceVariant), css(s.primary), css(s.surfaceContainerLow), css(s.onSurface),
                      css(withAlpha(s.onSurface, 0.08)));
    return sheet;
}

// Shadow, blur and radius are fixed and only the colours follow the scheme. The font is read at
// the current text factor whenever this runs, which is on each switch step.
toolkit::TooltipLook AppTheme::tooltipLook() const
{
    toolkit::TooltipLook look;
    look.background = m_scheme.inverseSurface;
    look.foreground = m_scheme.onInverseSurface;
    look.shadow = QColor::fromRgba(0x40000000);
    look.shadowBlur = 8;
    look.radius = 16;
    look.font = yorbiFont(TextStyle::TitleMedium, QFont::Bold);
    return look;
}

// The reference stays valid, but what it refers to is reassigned on every switch step. Copy it to
// keep one frame's colours.
const AppTheme &AppTheme::current()
{
    return ThemeSwitcher::instance().shown();
}

void AppTheme::install()
{
    ThemeSwitcher::instance().install();
}

} // namespace yorbi
