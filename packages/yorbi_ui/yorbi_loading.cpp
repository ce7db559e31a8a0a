/*
 * A page-filling column of stretch, spinner, 16 px gap, "Loading …" title and stretch, so the pair
 * sits in the vertical middle. The spinner paints a fixed 4 px ring as its track and hosts a
 * YorbiBusyDot of the same 40 px size and stroke as a child on top of it.
 */
#include "yorbi_ui/yorbi_loading.h"

#include "yorbi_ui/text_style.h"
#include "yorbi_ui/yorbi_busy_dot.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace yorbi {

namespace {

// The spinner of 40 with a stroke of 4, violet on lilac whatever the theme.
class LoadingSpinner final : public QWidget
{
public:
    explicit LoadingSpinner(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(40, 40);
        new YorbiBusyDot(40, QColor(0x8E, 0x44, 0xAD), 4, this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xE8, 0xDE, 0xF8), 4));
        // The 2 px inset is half the stroke width, so the 4 px ring stays inside the 40×40 widget.
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
};

} // namespace

YorbiLoading::YorbiLoading(const QString &what, QWidget *parent)
    : QWidget(parent)
{
    // The accessible name has no ellipsis, unlike the visible text.
    setAccessibleName(QStringLiteral("Loading ") + what);
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(new LoadingSpinner(this), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *text = new QLabel(QStringLiteral("Loading ") + what + QStringLiteral("…"), this);
    text->setObjectName(QStringLiteral("loadingText"));
    useTextStyle(text, TextStyle::TitleLarge, QFont::DemiBold);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace yorbi
