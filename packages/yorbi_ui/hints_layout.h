#pragma once

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace yorbi {

// Where the hints overlay puts each tooltip's label, worked out from geometry alone.

struct Hint
{
    QString message;
    QRectF rect; // the control, in overlay coordinates
};

enum class HintSide { above, below, left, right };

struct HintPlacement
{
    std::optional<QRectF> label; // none: numbered and listed instead
    QRectF target;
    HintSide side = HintSide::above;
};

struct HintsLayout
{
    QList<HintPlacement> placed; // one per hint, in hint order
    std::optional<QRectF> listBox;
    qreal labelFontPixels = 16;
    qreal listFontPixels = 14;

    int leftovers() const;
};

// The size of a text laid out at `fontPixels`, centred, at most 3 lines, no wider than
// `maxWidth` (unlimited when negative).
using MeasureText = std::function<QSizeF(const QString &text, qreal fontPixels, qreal maxWidth)>;

// Adds `hint` unless one with the same message already stands less than 4 pixels away.
void addHint(QList<Hint> &hints, const Hint &hint);
// Top to bottom; rows within 8 pixels of each other left to right.
void sortHints(QList<Hint> &hints);

// One layout at the given font sizes.
HintsLayout layoutHintsOnce(const QList<Hint> &hints, QSizeF overlay, QMarginsF insets, qreal labelFontPixels,
                            qreal listFontPixels, const MeasureText &measure);
// Full size first; with labels left over, smaller text (down to 0.7, the list to 0.85) while it helps.
HintsLayout layoutHints(const QList<Hint> &hints, QSizeF overlay, QMarginsF insets, qreal labelBasePixels,
                        qreal listBasePixels, const MeasureText &measure);

// The top-left corner of a leftover hint's 20-pixel number badge: on the target's top-right corner, on screen.
QPointF badgeCorner(const QRectF &target, QSizeF overlay);

// A label's pointer toward its target: from `start` (just inside the label) to `end` (the
// target's outline) along the side's direction.
struct HintPointer
{
    QPointF start;
    QPointF end;
    QPointF direction;
};
HintPointer pointerFor(const QRectF &label, const QRectF &target, HintSide side);

} // namespace yorbi
