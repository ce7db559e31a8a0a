#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace yorbi {

// Where the two lenses and the hint pill go for a finger position, in layer coordinates.
struct LoupePlacement
{
    QRectF upper;
    QRectF lower;
    double pillTop = 0;
};

// The layer above the application that draws the two round lenses around a finger, each showing
// the content under the finger enlarged, and the hint pill. It never takes input.
class LoupeLayer : public QWidget
{
    Q_OBJECT
public:
    static constexpr double lensSize = 230;
    static constexpr double magnification = 1.5;
    static constexpr double gap = 70;

    // `content` is what the lenses magnify; it lies under the layer at the same place.
    LoupeLayer(QWidget *content, QWidget *parent);

    static LoupePlacement place(const QPointF &finger, double width);

    // Shows the lenses around `finger` (global logical pixels), or hides them.
    void showAt(std::optional<QPointF> finger);
    void setHint(std::optional<QString> hint);
    // Takes the content under the finger again, after it changed beneath the lenses.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLens(QPainter &painter, const QRectF &lens) const;
    void paintPill(QPainter &painter, double top) const;

    QPointer<QWidget> m_content;
    std::optional<QPointF> m_finger;
    std::optional<QString> m_hint;
    QPixmap m_snapshot;
    // Where the snapshot's corner lies from the corner of the area centred on the finger.
    QPointF m_snapshotOffset;
};

} // namespace yorbi
