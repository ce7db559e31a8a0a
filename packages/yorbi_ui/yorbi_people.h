#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

#include <optional>

class QWidget;

namespace yorbi {

// A text style as the kit passes it around: the font and its colour.
struct YorbiTextLook
{
    QFont font;
    QColor colour;
};

// Names are bold everywhere: the look in weight 700, in `colour` when given.
YorbiTextLook yorbiNameStyle(YorbiTextLook look, std::optional<QColor> colour = std::nullopt);

// A soft opaque background made from a colour: at alpha 0.30 (dark theme) or 0.16 (light)
// over the surface; near-black colours become grey 500 first in the dark theme.
QColor yorbiTint(const QColor &colour);

// A person's name on one line, cut with an ellipsis, in the bold name style.
class YorbiNameText : public QLabel
{
    Q_OBJECT
public:
    YorbiNameText(QString text, std::optional<QColor> colour = std::nullopt,
                  std::optional<YorbiTextLook> look = std::nullopt, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString m_full;
};

} // namespace yorbi
