/*
 * Edits an HslColour with three GradientSliders (hue, strength, lightness) and a hex code field.
 * Input never changes m_value directly: a slider move or a valid typed code only calls onChanged
 * with a derived colour, and the owner has to call setValue to update the sliders, their gradient
 * strips and the code field. A GradientSlider maps a press or drag within its inset bar to a value
 * in its range and paints its colour stops evenly along that bar.
 */
#include "yorbi_ui/yorbi_colour_sliders.h"

#include "yorbi_ui/text_input_formatter.h"
#include "yorbi_ui/text_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace yorbi {

QString YorbiColourSliders::hex(const QColor &colour)
{
    // Masking with 0xFFFFFF drops alpha, and the result is padded to six upper-case digits; for
    // example rgb(10, 20, 255) gives "0A14FF".
    return QStringLiteral("%1").arg(colour.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> YorbiColourSliders::parseHex(const QString &text)
{
    QString code = text.trimmed();
    if (code.startsWith(u'#'))
        code.remove(0, 1);
    // Each digit is doubled, so "f0a" becomes "ff00aa".
    if (code.size() == 3) {
        const QString shortCode = code;
        code.clear();
        for (QChar digit : shortCode)
            code.append(digit).append(digit);
    }
    if (code.size() != 6)
        return std::nullopt;
    // Every remaining character must be a hex digit, so signs or spaces inside the code are
    // rejected.
    for (QChar c : code) {
        const bool hexDigit = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hexDigit)
            return std::nullopt;
    }
    const uint value = code.toUInt(nullptr, 16);
    // Alpha is forced to FF, so the parsed colour is always opaque.
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

namespace {

constexpr int nameColumn = 84;
constexpr int barInset = 20;

QLabel *stripName(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(name, parent);
    label->setFixedWidth(nameColumn);
    useTextStyle(label, TextStyle::LabelLarge);
    return label;
}

} // namespace

GradientSlider::GradientSlider(QString name, double minimum, double maximum, QWidget *parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(minimum)
{
    setAccessibleName(name);
    setObjectName(name);
    setMinimumHeight(32);
    setCursor(Qt::PointingHandCursor);
}

void GradientSlider::setValue(double value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
    update();
}

void GradientSlider::setStops(QList<QColor> stops)
{
    m_stops = std::move(stops);
    update();
}

QRectF GradientSlider::bar() const
{
    // The bar is 14 px tall, centred vertically and inset 20 px on each side. Its width is at
    // least 1, so moveTo never divides by zero.
    return QRectF(barInset, height() / 2.0 - 7, std::max(1, width() - 2 * barInset), 14);
}

void GradientSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF strip = bar();
    QLinearGradient gradient(strip.topLeft(), strip.topRight());
    for (qsizetype i = 0; i < m_stops.size(); ++i)
        gradient.setColorAt(m_stops.size() == 1 ? 0 : double(i) / double(m_stops.size() - 1), m_stops.at(i));
    QColor edge = palette().color(QPalette::Mid);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(strip, 7, 7);
    // An empty range puts the thumb at the left end.
    const double fraction = m_maximum > m_minimum ? (m_value - m_minimum) / (m_maximum - m_minimum) : 0;
    const QPointF thumb(strip.left() + fraction * strip.width(), strip.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawEllipse(thumb, 10, 10);
}

void GradientSlider::mousePressEvent(QMouseEvent *event)
{
    moveTo(event->position().x());
}

void GradientSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        moveTo(event->position().x());
}

void GradientSlider::moveTo(qreal x)
{
    const QRectF strip = bar();
    // A drag past either end pins the value to that end. On a bar starting at x = 20 and 200 px
    // wide, x = 120 gives a fraction of 0.5.
    const double fraction = std::clamp((x - strip.left()) / strip.width(), 0.0, 1.0);
    setValue(m_minimum + fraction * (m_maximum - m_minimum));
    // onMoved receives the value after clamping.
    if (onMoved)
        onMoved(m_value);
}

YorbiColourSliders::YorbiColourSliders(HslColour value, std::function<void(const HslColour &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_hue = new GradientSlider(QStringLiteral("Colour"), 0, 359.9, this);
    m_strength = new GradientSlider(QStringLiteral("Strength"), 0, 1, this);
    m_lightness = new GradientSlider(QStringLiteral("Lightness"), 0, 1, this);
    const QList<GradientSlider *> sliders{m_hue, m_strength, m_lightness};
    for (int row = 0; row < sliders.size(); ++row) {
        grid->addWidget(stripName(sliders.at(row)->accessibleName(), this), row, 0);
        grid->addWidget(sliders.at(row), row, 1);
    }
    // Each slider reports a copy of m_value with one channel replaced; m_value itself stays as it
    // was until setValue is called.
    m_hue->onMoved = [this](double hue) { m_onChanged(m_value.withHue(hue)); };
    m_strength->onMoved = [this](double strength) { m_onChanged(m_value.withSaturation(strength)); };
    m_lightness->onMoved = [this](double lightness) { m_onChanged(m_value.withLightness(lightness)); };

    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("#"), this));
    m_code = new QLineEdit(hex(m_value.toColour()), this);
    m_code->setObjectName(QStringLiteral("code"));
    // Seven characters allow a "#" followed by six digits.
    m_code->setMaxLength(7);
    attachFormatters(m_code, {allowOnly([](QChar c) {
                         return c == u'#' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
                     })});
    // textEdited fires only for user edits, so setText in setValue does not call onChanged again.
    connect(m_code, &QLineEdit::textEdited, this, [this] {
        if (const std::optional<QColor> colour = parseHex(m_code->text()))
            m_onChanged(HslColour::fromColour(*colour));
    });
    codeRow->addWidget(m_code, 1);
    grid->addWidget(stripName(QStringLiteral("Code"), this), 3, 0);
    grid->addLayout(codeRow, 3, 1);
    // Calling setValue here fills the strips and the code field for the first value.
    setValue(value);
}

void YorbiColourSliders::setValue(const HslColour &value)
{
    m_value = value;
    m_hue->setValue(value.hue);
    m_strength->setValue(value.saturation);
    m_lightness->setValue(value.lightness);
    refreshStrips();
    // A code the user typed stays while it means the same colour ("abc" for AABBCC).
    const QString wanted = hex(value.toColour());
    const std::optional<QColor> typed = parseHex(m_code->text());
    // The field is rewritten only when its text does not parse or means a different colour. "abc"
    // stays while the colour is AABBCC, and a half-typed code is replaced.
    if (!typed || hex(*typed) != wanted) {
        m_code->setText(wanted);
        m_code->setCursorPosition(int(wanted.size()));
    }
}

void YorbiColourSliders::refreshStrips()
{
    QList<QColor> hues;
    // Thirteen stops run from 0 to 360 in steps of 30. Since 360 % 360 is 0, both ends of the
    // strip show the same hue.
    for (int hue = 0; hue <= 360; hue += 30)
        hues.append(HslColour{1.0, double(hue % 360), 0.9, 0.55}.toColour());
    m_hue->setStops(hues);
    // The strength and lightness strips are rebuilt from the current colour, so they preview what
    // each slider would produce.
    m_strength->setStops({m_value.withSaturation(0).toColour(), m_value.withSaturation(1).toColour()});
    m_lightness->setStops({m_value.withLightness(0.05).toColour(), m_value.withLightness(0.5).toColour(),
                           m_value.withLightness(0.95).toColour()});
}

} // namespace yorbi
