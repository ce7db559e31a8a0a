#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

namespace yorbi {

// A round colour choice with its label below; without a colour it stands for "automatic".
class YorbiColourSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    struct Parts
    {
        QString label;
        std::optional<QColor> colour;
        bool selected = false;
        std::function<void()> onTap;
        YorbiGlyph icon;               // shown when there is no colour
        std::optional<QColor> ring;    // the outline, the dark half of a contact colour
        int size = 44;
    };

    explicit YorbiColourSwatch(Parts parts, QWidget *parent = nullptr);

    const Parts &parts() const { return m_parts; }
    QSize sizeHint() const override;
    // What the centre shows: "check", "icon" or "".
    QString centreMark() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Parts m_parts;
};

} // namespace yorbi
