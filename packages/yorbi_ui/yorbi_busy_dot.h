#pragma once

#include "platform/clock.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace yorbi {

// A small spinning ring (stroke 2) in a square of the given size.
class YorbiBusyDot : public QWidget
{
    Q_OBJECT
public:
    explicit YorbiBusyDot(int size = 18, std::optional<QColor> colour = std::nullopt, int stroke = 2,
                          QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_colour;
    int m_stroke;
    int m_angle = 0;
    platform::Timer m_spin;
};

} // namespace yorbi
