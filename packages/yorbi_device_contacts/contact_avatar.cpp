/*
 * Draws a contact's round avatar: the photo clipped to a circle when one is given, else the
 * initials centred on a filled disc. The disc and ink colours come from the look or from the
 * current theme. paintContactAvatar does the drawing and is shared by the ContactAvatar widget,
 * which fixes its size to the circle and paints around its own centre. contactAvatar builds that
 * widget from raw photo bytes.
 */
#include "yorbi_device_contacts/contact_avatar.h"

#include "yorbi_device/models/contact_entry.h"
#include "yorbi_ui/text_size.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace yorbi {

QString initialsOf(const QString &name)
{
    // The initials follow ContactEntry's own rule, so the avatar and the entry agree.
    ContactEntry entry;
    entry.name = name;
    return entry.initials();
}

double initialsPixels(double radius)
{
    // Radius 20 gives 16 pixels before the text size factor applies.
    return 0.8 * radius;
}

void paintContactAvatar(QPainter &painter, QPointF centre, double radius, const AvatarLook &look)
{
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // save and restore keep antialiasing, clip, pen, brush and font from leaking into the caller's
    // painter; both paths restore before returning.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A photo replaces the disc and the initials entirely.
    if (!look.photo.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        painter.drawImage(circle, look.photo);
        painter.restore();
        return;
    }
    const ColorScheme &scheme = AppTheme::current().scheme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.background.value_or(scheme.primaryContainer));
    painter.drawEllipse(circle);

    // Bold is asked for only when an ink colour is given.
    QFont font = yorbiFont(TextStyle::TitleMedium, look.ink ? std::optional(QFont::Bold) : std::nullopt);
    // The size is rounded and held to at least one pixel. Radius 0.5 gives 0.4 times the factor,
    // which could round to 0 otherwise.
    font.setPixelSize(std::max(1, int(std::lround(initialsPixels(radius) * TextSize::effectiveFactor()))));
    painter.setFont(font);
    painter.setPen(look.ink.value_or(scheme.onPrimaryContainer));
    painter.drawText(circle, Qt::AlignCenter, initialsOf(look.name));
    painter.restore();
}

ContactAvatar::ContactAvatar(AvatarLook look, double radius, QWidget *parent)
    : QWidget(parent)
    , m_look(std::move(look))
    , m_radius(radius)
{
    // The widget is fixed to its size hint, so layouts never stretch the circle.
    setFixedSize(sizeHint());
    setAccessibleName(m_look.name);
}

QSize ContactAvatar::sizeHint() const
{
    // ceil keeps a fractional circle inside the widget: radius 20.3 gives a 41-pixel square.
    const int side = int(std::ceil(2 * m_radius));
    return {side, side};
}

void ContactAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintContactAvatar(painter, QRectF(rect()).center(), m_radius, m_look);
}

ContactAvatar *contactAvatar(const QString &, const QString &name, const std::optional<QByteArray> &photo,
                             std::optional<QColor> background, double radius, std::optional<QColor> ink)
{
    AvatarLook look{name, {}, background, ink};
    // Absent or empty bytes leave the photo null, as do bytes QImage cannot decode, so the
    // initials are drawn instead.
    if (photo && !photo->isEmpty())
        look.photo = QImage::fromData(*photo);
    return new ContactAvatar(std::move(look), radius);
}

} // namespace yorbi
