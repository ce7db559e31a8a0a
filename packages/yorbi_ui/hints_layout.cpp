/*
 * Places a label for each hint by trying candidate rectangles around its control and keeping the
 * lowest-scoring one that covers neither that control nor any label placed earlier. Hints are
 * handled in list order, so earlier hints get first pick of the spots, and a hint with no free
 * spot becomes a leftover. After that, a centred list box for the leftovers is sized just above
 * the bottom limit, and every label under it is dropped to the list as well; this repeats until
 * the box displaces nothing more. layoutHints repeats the whole layout at smaller fonts and keeps
 * the one with the fewest leftovers.
 */
#include "yorbi_ui/hints_layout.h"

#include <algorithm>
#include <cmath>

namespace yorbi {

namespace {

// A label is at most this wide, or the overlay width less 16 when that is narrower.
constexpr qreal maxLabelWidth = 260;

// Rectangles that only share an edge do not count, because their intersection has zero width or
// height.
bool overlaps(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0 && both.height() > 0;
}

qreal overlapArea(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0 && both.height() > 0 ? both.width() * both.height() : 0;
}

// Unlike a bare std::clamp, an inverted range is allowed: it pins the value to low, so low 8 and
// high 3 give 8.
qreal clampTo(qreal value, qreal low, qreal high)
{
    return std::clamp(value, low, std::max(low, high));
}

// Adds 24 pixels of horizontal padding and 12 of vertical, and measures the text in the width left
// after padding. For example, text measured at 100.3 by 20.2 gives a label of 125 by 33, and the
// width is then capped at maxWidth.
QSizeF labelSize(const QString &text, qreal fontPixels, qreal maxWidth, const MeasureText &measure)
{
    const QSizeF textSize = measure(text, fontPixels, maxWidth < 0 ? -1 : maxWidth - 24);
    const qreal width = std::ceil(textSize.width()) + 24;
    return {maxWidth < 0 ? width : std::min(maxWidth, width), std::ceil(textSize.height()) + 12};
}

struct Candidate
{
    QRectF rect;
    HintSide side;
    qreal score;
};

// Up to four rows above and four below the target, each with seven x positions; the step s is half
// the label width plus 8, so w=100 gives c, c±58, c±116 and c±174. There is also one spot to the
// left and one to the right, level with the target. Each step away costs 0.6, a row below costs
// 0.2 more than the matching row above, and a side spot costs 0.4. The horizontal shift adds a
// thousandth per pixel, which only breaks ties.
QList<Candidate> candidatesFor(const QRectF &t, QSizeF size, QSizeF overlay, qreal topLimit, qreal bottomLimit)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal W = overlay.width();
    const qreal c = t.center().x() - w / 2;
    const qreal s = w / 2 + 8;
    const qreal xs[] = {c, c - s, c + s, c - 2 * s, c + 2 * s, c - 3 * s, c + 3 * s};
    const qreal sideRow = clampTo(t.center().y() - h / 2, topLimit, bottomLimit - h);

    QList<Candidate> candidates;
    const auto row = [&](qreal y, HintSide side, qreal base) {
        // A row that crosses the top or bottom limit is skipped whole.
        if (y < topLimit || y + h > bottomLimit)
            return;
        for (qreal x : xs)
            candidates.append({QRectF(clampTo(x, 8, W - 8 - w), y, w, h), side, base + std::abs(x - c) / 1000});
    };
    for (int j = 0; j < 4; ++j) {
        row(t.top() - 10 - h - j * (h + 4), HintSide::above, 0.6 * j);
        row(t.bottom() + 10 + j * (h + 4), HintSide::below, 0.6 * j + 0.2);
        // The side spots are offered only once, beside the target.
        if (j > 0)
            continue;
        const qreal left = t.left() - 10 - w;
        if (left >= 8 && sideRow + h <= bottomLimit)
            candidates.append({QRectF(left, sideRow, w, h), HintSide::left, 0.4});
        const qreal right = t.right() + 10;
        if (right + w <= W - 8 && sideRow + h <= bottomLimit)
            candidates.append({QRectF(right, sideRow, w, h), HintSide::right, 0.4});
    }
    return candidates;
}

} // namespace

// A leftover is a placement without a label.
int HintsLayout::leftovers() const
{
    return int(std::count_if(placed.begin(), placed.end(), [](const HintPlacement &p) { return !p.label; }));
}

// Duplicates are checked against every known hint, so adding n hints takes quadratic time.
void addHint(QList<Hint> &hints, const Hint &hint)
{
    for (const Hint &known : hints) {
        const QPointF apart = known.rect.center() - hint.rect.center();
        if (known.message == hint.message && std::hypot(apart.x(), apart.y()) < 4)
            return;
    }
    hints.append(hint);
}

void sortHints(QList<Hint> &hints)
{
    std::stable_sort(hints.begin(), hints.end(), [](const Hint &a, const Hint &b) {
        const qreal dy = a.rect.center().y() - b.rect.center().y();
        if (std::abs(dy) > 8)
            return dy < 0;
        return a.rect.center().x() < b.rect.center().x();
    });
}

HintsLayout layoutHintsOnce(const QList<Hint> &hints, QSizeF overlay, QMarginsF insets, qreal labelFontPixels,
                            qreal listFontPixels, const MeasureText &measure)
{
    HintsLayout layout;
    layout.labelFontPixels = labelFontPixels;
    layout.listFontPixels = listFontPixels;
    const qreal W = overlay.width();
    const qreal labelMax = std::min(maxLabelWidth, W - 16);
    const qreal topLimit = insets.top() + 4;
    // 64 pixels above the bottom inset are kept out of reach of any label.
    const qreal bottomLimit = overlay.height() - insets.bottom() - 64;

    QList<QRectF> labels;
    for (qsizetype i = 0; i < hints.size(); ++i) {
        const QRectF &t = hints.at(i).rect;
        const QSizeF size = labelSize(hints.at(i).message, labelFontPixels, labelMax, measure);
        std::optional<Candidate> best;
        for (Candidate candidate : candidatesFor(t, size, overlay, topLimit, bottomLimit)) {
            // A candidate that covers its own control or any placed label is never taken.
            const bool blocked = overlaps(candidate.rect, t)
                                 || std::any_of(labels.begin(), labels.end(),
                                                [&](const QRectF &label) { return overlaps(candidate.rect, label); });
            if (blocked)
                continue;
            // Covering other controls costs a hundredth per square pixel. A 20 by 10 overlap adds
            // 2.0, which costs more than moving three rows out (1.8).
            for (qsizetype other = 0; other < hints.size(); ++other) {
                if (other != i)
                    candidate.score += overlapArea(candidate.rect, hints.at(other).rect) / 100;
            }
            if (!best || candidate.score < best->score)
                best = candidate;
            // A score under 0.05 needs the nearest row above, no covered control and a shift under
            // 50 pixels, so nothing later can do much better.
            if (candidate.score < 0.05)
                break;
        }
        // Without a free spot, the hint keeps no label and the default side.
        HintPlacement placement{std::nullopt, t, HintSide::above};
        if (best) {
            placement.label = best->rect;
            placement.side = best->side;
            labels.append(best->rect);
        }
        layout.placed.append(placement);
    }

    // The list box of leftovers grows while it pushes labels out of its way.
    const qreal lineHeight = labelSize(QStringLiteral("Hg"), listFontPixels, -1, measure).height();
    const qreal boxWidth = std::min<qreal>(420, W - 32);
    for (;;) {
        const int n = layout.leftovers();
        if (n == 0) {
            layout.listBox.reset();
            break;
        }
        // At most 8 hint lines, plus one more line when there are more than 8: 10 leftovers give 9
        // lines.
        const int lines = std::min(n, 8) + (n > 8 ? 1 : 0);
        const qreal boxHeight = lines * lineHeight + 16;
        // The box is centred and sits 8 pixels above bottomLimit.
        const QRectF box((W - boxWidth) / 2, bottomLimit - 8 - boxHeight, boxWidth, boxHeight);
        bool moved = false;
        // Dropping a label adds a leftover, so the next pass can make the box taller. The loop
        // ends because labels are only ever dropped, never restored.
        for (HintPlacement &placement : layout.placed) {
            if (placement.label && overlaps(*placement.label, box)) {
                placement.label.reset();
                moved = true;
            }
        }
        layout.listBox = box;
        if (!moved)
            break;
    }
    return layout;
}

// On a tie, the earlier and larger layout is kept. The list font never goes below 0.85 of its base
// size.
HintsLayout layoutHints(const QList<Hint> &hints, QSizeF overlay, QMarginsF insets, qreal labelBasePixels,
                        qreal listBasePixels, const MeasureText &measure)
{
    std::optional<HintsLayout> kept;
    for (qreal factor : {1.0, 0.9, 0.8, 0.7}) {
        HintsLayout layout = layoutHintsOnce(hints, overlay, insets, labelBasePixels * factor,
                                             listBasePixels * std::max(factor, 0.85), measure);
        if (!kept || layout.leftovers() < kept->leftovers())
            kept = std::move(layout);
        if (kept->leftovers() == 0)
            break;
    }
    // kept always holds a value, because the first pass sets it.
    return *kept;
}

// The 20-pixel badge sits 14 pixels in from the target's right edge and 6 above its top, clamped
// so that it stays on the overlay.
QPointF badgeCorner(const QRectF &target, QSizeF overlay)
{
    return {clampTo(target.right() - 14, 0, overlay.width() - 20), clampTo(target.top() - 6, 0, overlay.height() - 20)};
}

// The pointer starts 1 pixel inside the label's edge that faces the target and ends 2 pixels
// outside the target. It is aimed at the target's centre, but kept 12 pixels (vertical pointers)
// or 8 pixels (horizontal pointers) inside the label's ends. direction is the unit step toward the
// target.
HintPointer pointerFor(const QRectF &label, const QRectF &target, HintSide side)
{
    switch (side) {
    case HintSide::above:
    case HintSide::below: {
        const qreal x = clampTo(target.center().x(), label.left() + 12, label.right() - 12);
        if (side == HintSide::above)
            return {QPointF(x, label.bottom() - 1), QPointF(x, target.top() - 2), QPointF(0, 1)};
        return {QPointF(x, label.top() + 1), QPointF(x, target.bottom() + 2), QPointF(0, -1)};
    }
    case HintSide::left:
    case HintSide::right:
        break;
    }
    const qreal y = clampTo(target.center().y(), label.top() + 8, label.bottom() - 8);
    if (side == HintSide::left)
        return {QPointF(label.right() - 1, y), QPointF(target.left() - 2, y), QPointF(1, 0)};
    return {QPointF(label.left() + 1, y), QPointF(target.right() + 2, y), QPointF(-1, 0)};
}

} // namespace yorbi
