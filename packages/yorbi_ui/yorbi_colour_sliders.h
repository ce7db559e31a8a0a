#pragma once

#include "yorbi_ui/hsl_colour.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace yorbi {

// One strip of the colour panel: a rounded bar filled with a gradient and a round thumb.
class GradientSlider : public QWidget
{
    Q_OBJECT
public:
    GradientSlider(QString name, double minimum, double maximum, QWidget *parent = nullptr);

    double value() const { return m_value; }
    // The value shown, clamped to the range; does not call onMoved.
    void setValue(double value);
    void setStops(QList<QColor> stops);
    std::function<void(double)> onMoved;

    QSize sizeHint() const override { return {200, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QRectF bar() const;
    void moveTo(qreal x);

    double m_minimum;
    double m_maximum;
    double m_value;
    QList<QColor> m_stops;
};

// Mixes a colour with hue, strength and lightness sliders and a six-digit code field; every
// change goes to onChanged, and the owner passes the value back with setValue.
class YorbiColourSliders : public QWidget
{
    Q_OBJECT
public:
    YorbiColourSliders(HslColour value, std::function<void(const HslColour &)> onChanged, QWidget *parent = nullptr);

    const HslColour &value() const { return m_value; }
    void setValue(const HslColour &value);
    QLineEdit *codeField() const { return m_code; }
    GradientSlider *hueSlider() const { return m_hue; }

    // The colour's code: six upper-case hexadecimal digits RRGGBB, no "#", alpha dropped.
    static QString hex(const QColor &colour);
    // A code typed or stored: trimmed, one "#" dropped, three digits doubled ("abc" is "aabbcc");
    // an opaque colour, or none unless exactly six hexadecimal digits remain.
    static std::optional<QColor> parseHex(const QString &text);

private:
    void refreshStrips();

    HslColour m_value;
    std::function<void(const HslColour &)> m_onChanged;
    GradientSlider *m_hue;
    GradientSlider *m_strength;
    GradientSlider *m_lightness;
    QLineEdit *m_code;
};

} // namespace yorbi
