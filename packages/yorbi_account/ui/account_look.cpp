#include "yorbi_account/ui/account_look.h"

#include "yorbi_ui/theme.h"

#include <QLabel>
#include <QPushButton>

namespace yorbi {

QPushButton *accountButton(const QString &label, AccountButton look, std::optional<YorbiGlyph> icon, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    static const char *const looks[] = {"filled", "outlined", "text"};
    button->setProperty("yorbiButton", QString::fromLatin1(looks[int(look)]));
    if (icon) {
        const ColorScheme &scheme = AppTheme::current().scheme();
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
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    return label;
}

QLabel *accountErrorLine(QWidget *parent)
{
    QLabel *line = accountText(QString(), TextStyle::BodySmall, errorColour(), std::nullopt, parent);
    line->setObjectName(QStringLiteral("errorLine"));
    line->hide();
    return line;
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
