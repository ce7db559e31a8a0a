/*
 * A checkable button that draws the head of the contacts section: a person glyph, the title, a
 * count and a fold arrow in one row. Its open state changes only through setOpen, which moves the
 * checked state, the arrow and the accessible description together. A click leaves the state as it
 * was and only emits clicked for the owner to act on. It paints only a hover, focus or press
 * splash; the labels draw themselves.
 */
#include "yorbi_device_contacts/contacts_section_head.h"

#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_glyph.h"
#include "yorbi_ui/yorbi_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace yorbi {

namespace {
constexpr char32_t personGlyph = 0xE7FD;
constexpr int headIconSize = 18;
constexpr int headArrowSize = 30;
} // namespace

ContactsSectionHead::ContactsSectionHead(const QString &title, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(new QLabel(title))
    , m_count(new QLabel)
    , m_arrow(new YorbiFoldArrow(true, headArrowSize))
{
    // Starts open. A checkable button flips its checked state before emitting clicked, and the
    // handler below flips it back, so only setOpen changes it.
    setCheckable(true);
    setChecked(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setText(title);
    setFocusPolicy(Qt::StrongFocus);
    // The arrow follows the open state, which the list decides; a click only asks for a toggle.
    connect(this, &QAbstractButton::clicked, this, [this] { setChecked(!isChecked()); });

    const ColorScheme &scheme = AppTheme::current().scheme();
    auto *icon = new QLabel(YorbiGlyph::material(personGlyph).text());
    icon->setFont(YorbiGlyph::material(personGlyph).font(headIconSize));
    icon->setStyleSheet(QStringLiteral("color: %1").arg(scheme.onSurfaceVariant.name()));
    useTextStyle(m_title, TextStyle::TitleMedium, QFont::Bold);
    useTextStyle(m_count, TextStyle::LabelLarge);
    m_count->setStyleSheet(QStringLiteral("color: %1").arg(scheme.onSurfaceVariant.name()));
    // The children ignore the mouse, so every press lands on the button itself.
    for (QWidget *part : {static_cast<QWidget *>(icon), static_cast<QWidget *>(m_title),
                          static_cast<QWidget *>(m_count), static_cast<QWidget *>(m_arrow)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(icon);
    row->addWidget(m_title);
    row->addWidget(m_count);
    row->addStretch(1);
    row->addWidget(m_arrow);
}

void ContactsSectionHead::setCount(int count)
{
    m_count->setText(QString::number(count));
}

void ContactsSectionHead::setOpen(bool open)
{
    setChecked(open);
    m_arrow->setOpen(open);
    setAccessibleDescription(open ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
}

QSize ContactsSectionHead::sizeHint() const
{
    // The hint is the layout's, so the head's row height follows its fonts and margins.
    return layout()->sizeHint();
}

void ContactsSectionHead::paintEvent(QPaintEvent *)
{
    if (!underMouse() && !hasFocus() && !isDown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = AppTheme::current().scheme().onSurface;
    // A press shows a stronger ink than hover or focus.
    ink.setAlphaF(isDown() ? 0.12 : 0.06);
    QPainterPath splash;
    splash.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    painter.fillPath(splash, ink);
}

} // namespace yorbi
