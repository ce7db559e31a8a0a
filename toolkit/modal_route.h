#pragma once

#include "toolkit/route.h"

#include <QColor>
#include <QPoint>

#include <optional>

namespace yorbi::toolkit {

// A dialog, bottom sheet or popup drawn over the current page on a scrim, inside the window.
// A press on the scrim or Escape pops it politely when it is dismissible.
class ModalRoute final : public Route
{
    Q_OBJECT
public:
    ModalRoute(Kind kind, Builder builder, RouteSettings settings = {});

    Kind kind() const override { return m_kind; }

    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }
    void setScrimColor(const QColor &color) { m_scrimColor = color; }
    QColor scrimColor() const { return m_scrimColor; }
    // Where a popup opens (its top-left corner, in the navigator's coordinates); kept inside the area.
    void setAnchor(QPoint anchor) { m_anchor = anchor; }

protected:
    QWidget *createFrame(QWidget *content, QWidget *navigatorWidget) override;
    void layoutFrame(const QRect &area) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect contentGeometry(const QRect &area) const;

    Kind m_kind;
    bool m_dismissible = true;
    QColor m_scrimColor;
    std::optional<QPoint> m_anchor;
};

} // namespace yorbi::toolkit
