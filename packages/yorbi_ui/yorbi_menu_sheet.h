#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include <QColor>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace yorbi {

// One choice of a menu sheet.
struct YorbiMenuItem
{
    YorbiGlyph icon;
    QColor colour;
    QString title;
    QString subtitle;
    QVariant value;               // what the sheet answers when the item is pressed
    std::function<void()> onTap;  // run after the sheet closed with the value
    bool destructive = false;
    YorbiGlyph trailing;
    bool dimmed = false;          // drawn faint, still pressable
};

struct YorbiMenuSheetParts
{
    QList<YorbiMenuItem> items;
    std::function<QWidget *()> avatar;
    QString title;
    std::optional<QColor> titleColour;
    QString subtitle;
    QString explain;
    QString footer;
};

// The body of a menu sheet: header, explanation, one tile per item, footer; it scrolls by itself.
class YorbiMenuSheet : public QWidget
{
    Q_OBJECT
public:
    explicit YorbiMenuSheet(YorbiMenuSheetParts parts, QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    QWidget *m_column = nullptr;
};

struct YorbiMenuSheetOptions
{
    YorbiMenuSheetParts parts;
    // Builds the whole content instead of a YorbiMenuSheet of the parts.
    std::function<QWidget *()> builder;
};

// A bottom sheet with a drag handle holding a menu sheet; the pressed item's value, or an
// invalid QVariant when dismissed.
QCoro::Task<QVariant> showYorbiMenuSheet(QWidget *context, YorbiMenuSheetOptions options);

} // namespace yorbi
