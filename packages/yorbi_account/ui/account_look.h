#pragma once

#include "yorbi_ui/text_style.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QColor>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace yorbi {

enum class AccountButton { filled, outlined, text };

// A button of the account screens in the theme's filled, outlined or text look.
QPushButton *accountButton(const QString &label, AccountButton look, std::optional<YorbiGlyph> icon = std::nullopt,
                           QWidget *parent = nullptr);
// A wrapping line of text in `style`, in `colour` when given.
QLabel *accountText(const QString &text, TextStyle style, std::optional<QColor> colour = std::nullopt,
                    std::optional<QFont::Weight> weight = std::nullopt, QWidget *parent = nullptr);
// The error line under the fields of an account screen.
QLabel *accountErrorLine(QWidget *parent = nullptr);
// A frameless scroll area showing `column` centred across, and also up and down when `vertically`.
QScrollArea *centredScroll(QWidget *column, bool vertically);
QColor mutedTextColour();
QColor errorColour();

} // namespace yorbi
