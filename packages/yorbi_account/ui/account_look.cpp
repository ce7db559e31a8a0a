/*
 * Small factories the account screens build with: themed buttons and wrapping labels, a hidden
 * error line, a scroll area that centres a column, and two colours. Colours and icons come from
 * the theme's current scheme at the moment of each call.
 */
#include "yorbi_account/ui/account_look.h"

#include "yorbi_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace yorbi {

QPushButton *accountButton(const QString &label, AccountButton look, std::optional<YorbiGlyph> icon, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    static const char *const looks[] = {"filled", "outlined", "text"};
    // The array is indexed by the enum value, so its order must stay filled, outlined, text;
    // AccountButton::outlined gives "outlined".
    button->setProperty("yorbiButton", QString::fromLatin1(looks[int(look)]));
    if (icon) {
        const ColorScheme &scheme = AppTheme::current().scheme();
        // A filled button draws its icon in onPrimary, to stand against its primary fill; the
        // other looks draw it in primary.
        button->setIcon(icon->icon(20, look == AccountButton::filled ? scheme.onPrimary : scheme.primary));
    }
    useTextStyle(button, TextStyle::LabelLarge);
    return button;
}

QLabel *accountText(const QString &text, TextStyle style, std::optional<QColor> colour, std::optional<QFont::Weight> weight,
                    QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    useTextStyle(label, style, weight);
    if (colour) {
        QPalette palette = label->palette();
        // WindowText is the palette role a QLabel paints its text with.
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    return label;
}

QLabel *accountErrorLine(QWidget *parent)
{
    // Starts empty and hidden; the screen sets its text and shows it when there is an error.
    QLabel *line = accountText(QString(), TextStyle::BodySmall, errorColour(), std::nullopt, parent);
    line->setObjectName(QStringLiteral("errorLine"));
    line->hide();
    return line;
}

QScrollArea *centredScroll(QWidget *column, bool vertically)
{
    auto *centred = new QWidget;
    auto *rows = new QVBoxLayout(centred);
    rows->setContentsMargins(0, 0, 0, 0);
    // The column takes the width up to its maximum; the two stretches share what is left.
    auto *across = new QHBoxLayout;
    across->addStretch(1);
    // Stretch factors 1:100:1, capped by the column's maximum width: 1020 px across with a 520 px
    // column leaves 250 px to each side stretch.
    across->addWidget(column, 100);
    across->addStretch(1);
    // The bottom stretch always lifts the content to the top; adding this top one as well centres
    // it vertically.
    if (vertically)
        rows->addStretch(1);
    rows->addLayout(across);
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    // Resizable so the centred widget fills the viewport and its stretches have room to share.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centred);
    return scroll;
}

QColor mutedTextColour()
{
    return AppTheme::current().scheme().onSurfaceVariant;
}

QColor errorColour()
{
    return AppTheme::current().scheme().error;
}

} // namespace yorbi
