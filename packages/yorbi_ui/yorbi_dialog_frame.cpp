/*
 * Builds dialog cards. yorbiDialogButton styles a QPushButton through a style sheet built from the
 * current theme, and YorbiDialogActions lines up the action buttons. YorbiDialogFrame stacks an
 * optional icon circle, a title, scrolled content and the actions inside 24 px of padding, capped
 * at 460 px wide, on a rounded window-coloured background. heightForWidth reports the content at
 * its full height, so the frame can ask for enough room to show it without scrolling.
 */
#include "yorbi_ui/yorbi_dialog_frame.h"

#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_actions.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace yorbi {

namespace {

constexpr int maxWidth = 460;
constexpr int padding = 24;

QString rgba(const QColor &colour)
{
    // Style sheet rgba needs alpha as a fraction from 0 to 1, so alphaF is used.
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alphaF());
}

} // namespace

QPushButton *yorbiDialogButton(const QString &label, YorbiButtonStyle style, bool destructive, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    const ColorScheme &colours = AppTheme::current().scheme();
    QString background = QStringLiteral("transparent");
    QString foreground = rgba(colours.onSurface);
    QString border = QStringLiteral("none");
    int weight = 600;
    // Text gets a surfaceContainerHighest background, Filled gets primary (error when destructive)
    // with bold text, and Outlined stays transparent with a 1 px border.
    switch (style) {
    case YorbiButtonStyle::Text:
        background = rgba(colours.surfaceContainerHighest);
        break;
    case YorbiButtonStyle::Filled:
        background = rgba(destructive ? colours.error : colours.primary);
        foreground = rgba(destructive ? colours.onError : colours.onPrimary);
        weight = 700;
        break;
    case YorbiButtonStyle::Outlined:
        border = QStringLiteral("1px solid ") + rgba(colours.onSurfaceVariant);
        break;
    }
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    // A 24 px radius on a 48 px minimum height gives a pill shape. Disabled text is onSurface
    // tinted at 0.38 over surface.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: %3; border-radius: 24px;"
                                         " padding: 0 16px; font-weight: %4; min-height: 48px; }"
                                         " QPushButton:disabled { color: %5; }")
                              .arg(background, foreground, border)
                              .arg(weight)
                              .arg(rgba(tintOver(colours.onSurface, 0.38, colours.surface))));
    return button;
}

YorbiDialogActions::YorbiDialogActions(const QList<QWidget *> &actions, QWidget *parent)
    : QWidget(parent)
{
    // Three or more actions are stacked with 8 px between them; fewer share a row with 12 px. Each
    // action gets stretch 1, so they take equal space.
    QBoxLayout *layout = actions.size() >= 3 ? static_cast<QBoxLayout *>(new QVBoxLayout(this))
                                             : static_cast<QBoxLayout *>(new QHBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(actions.size() >= 3 ? 8 : 12);
    for (QWidget *action : actions) {
        action->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(action, 1);
    }
}

QLabel *YorbiDialogFrame::bodyText(const QString &words, bool centred)
{
    // The label has no parent; the caller places it.
    auto *label = new QLabel(words);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    // Body text uses the palette's placeholder colour.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
    return label;
}

YorbiDialogFrame::YorbiDialogFrame(std::optional<YorbiDialogIcon> icon, const QString &title, QWidget *content,
                                   const QList<QWidget *> &actions, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    setMaximumWidth(maxWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    // above records whether an icon or title sits over the content, so the 12 px gap appears only
    // then.
    bool above = false;
    if (icon) {
        const QColor colour = icon->colour.value_or(AppTheme::current().scheme().primary);
        auto *circle = new YorbiIconCircle(icon->glyph, colour, 56, {}, this);
        layout->addWidget(circle, 0, Qt::AlignHCenter);
        layout->addSpacing(12);
        above = true;
    }
    if (!title.isEmpty()) {
        auto *heading = new QLabel(title, this);
        heading->setObjectName(QStringLiteral("dialogTitle"));
        heading->setWordWrap(true);
        QFont font = heading->font();
        font.setWeight(QFont::Bold);
        font.setPointSizeF(font.pointSizeF() * 1.4);
        heading->setFont(font);
        heading->setAlignment(icon ? Qt::AlignHCenter : Qt::AlignLeft);
        layout->addWidget(heading);
        above = true;
    }
    if (content) {
        if (above)
            layout->addSpacing(12);
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // The content is resized to the viewport, and the horizontal bar is off, so the content
        // wraps to the dialog's width.
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        m_scroll->setWidget(content);
        layout->addWidget(m_scroll, 1);
    }
    if (!actions.isEmpty()) {
        layout->addSpacing(24);
        layout->addWidget(new YorbiDialogActions(actions, this));
    }
}

QSize YorbiDialogFrame::sizeHint() const
{
    // The hint is always at the maximum width, with the height that width needs.
    return {maxWidth, heightForWidth(maxWidth)};
}

int YorbiDialogFrame::heightForWidth(int width) const
{
    // The layout's own hint, with the scroll area counted at its content's full height.
    int height = layout()->sizeHint().height();
    if (m_scroll && m_content) {
        // The content's width is the frame's width less the padding on both sides; at 460 that is
        // 412. The scroll area's own height hint is swapped for the content's full height.
        const int inner = width - 2 * padding;
        const int full = m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : m_content->sizeHint().height();
        height += full - m_scroll->sizeHint().height();
    }
    return height;
}

void YorbiDialogFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Window));
    // The card has 24 px rounded corners and no outline.
    painter.drawRoundedRect(rect(), 24, 24);
}

} // namespace yorbi
