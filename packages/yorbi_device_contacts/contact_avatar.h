#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace yorbi {

// The one or two letters of a name for its avatar, or "?".
QString initialsOf(const QString &name);
// The initials' size for an avatar of `radius`, before the text size applies.
double initialsPixels(double radius);

// How an avatar looks: a photo when there is one, else the initials on a disc.
struct AvatarLook
{
    QString name;
    QImage photo;
    std::optional<QColor> background; // the theme's default when none
    std::optional<QColor> ink;        // with one, the initials take it and bold weight
};

// Draws the avatar as a circle of `radius` around `centre`.
void paintContactAvatar(QPainter &painter, QPointF centre, double radius, const AvatarLook &look);

// A circular avatar of a contact.
class ContactAvatar : public QWidget
{
    Q_OBJECT
public:
    ContactAvatar(AvatarLook look, double radius, QWidget *parent = nullptr);

    const AvatarLook &look() const { return m_look; }
    double radius() const { return m_radius; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AvatarLook m_look;
    double m_radius;
};

// The avatar of a contact; the id is not used.
ContactAvatar *contactAvatar(const QString &id, const QString &name, const std::optional<QByteArray> &photo,
                             std::optional<QColor> background, double radius = 20, std::optional<QColor> ink = {});

} // namespace yorbi
