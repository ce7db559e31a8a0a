#pragma once

#include "yorbi_ui/color_scheme.h"

#include <QColor>
#include <QMargins>
#include <QPalette>
#include <QString>

namespace yorbi {

namespace toolkit {
struct TooltipLook;
}

// The side of an outlined field border in one state.
struct FieldSide
{
    QColor colour;
    double width = 1.0;
};

// The outline border of text fields: the same radius on all four corners.
struct FieldBorder
{
    double radius = 16;
};

// How text fields look: filled, outlined, with the side chosen by the field's state.
struct FieldTheme
{
    QColor fill;
    FieldBorder border;
    QColor floatingLabel;
    QColor hint;
    QMargins contentPadding{16, 12, 16, 12};
    FieldSide disabled, error, focusedError, focused, enabled;

    // Disabled wins over error, error over focus.
    FieldSide sideFor(bool enabledState, bool inError, bool hasFocus) const;
};

// The light and dark looks of the application, one builder for both from the seed colour.
// The palette carries the scheme to every widget: Window surface, WindowText on-surface,
// PlaceholderText on-surface variant, Button surface container highest, Highlight primary,
// HighlightedText on-primary, Base surface container low, ToolTipBase inverse surface.
class AppTheme
{
public:
    static constexpr QRgb seed = 0xFF3D5AFE;
    static constexpr int dialogRadius = 24;
    static constexpr int sheetRadius = 24;
    static constexpr int popupMenuRadius = 16;
    static constexpr int snackBarRadius = 16;
    static constexpr int searchBarHeight = 44;
    static constexpr int buttonMinHeight = 52;

    explicit AppTheme(ColorScheme scheme);
    static AppTheme light();
    static AppTheme dark();

    const ColorScheme &scheme() const { return m_scheme; }
    bool isDark() const { return m_scheme.dark; }

    static FieldTheme fieldTheme(const ColorScheme &scheme);
    static FieldBorder fieldBorder(double radius = 16) { return FieldBorder{radius}; }

    QPalette palette() const;
    QString styleSheet() const;
    toolkit::TooltipLook tooltipLook() const;

    // The theme on screen (between two themes while switching); what self-painted widgets read.
    static const AppTheme &current();
    // Loads the fonts, shows the theme of the system's brightness, starts the tooltip bubble and
    // follows later changes of the system, switching over 200 ms.
    static void install();

private:
    ColorScheme m_scheme;
};

} // namespace yorbi
