#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QMargins>
#include <QWidget>

class QLabel;
class QPainter;
class QVBoxLayout;

namespace yorbi {

class Tween;

// The family's soft violet-pink-peach gradient, top-left to bottom-right.
class YorbiColors
{
public:
    static constexpr QRgb violet = 0xFF9585F2;
    static constexpr QRgb pink = 0xFFD67FE6;
    static constexpr QRgb peach = 0xFFEDBB86;

    // The gradient over `area` with each colour's alpha replaced by `alpha` (0 to 1).
    static QLinearGradient soft(double alpha, const QRectF &area);
};

// Draws `glyph` at `size` inside `area`, showing the soft gradient through the glyph only.
void paintNeonGlyph(QPainter &painter, const QRectF &area, const YorbiGlyph &glyph, double size);

// The bevelled card face: a gradient ring with a shadow around a softly lit inner face.
class YorbiBevel : public QWidget
{
    Q_OBJECT
public:
    explicit YorbiBevel(QWidget *child = nullptr, double radius = 16, QWidget *parent = nullptr);
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateShadow();

    double m_radius;
    QVBoxLayout *m_layout;
    QWidget *m_child = nullptr;
};

// A child inside `padding` on a bevel of radius 16, the whole inside `margin`.
class YorbiCard : public QWidget
{
    Q_OBJECT
public:
    YorbiCard(QWidget *child, const QMargins &padding, const QMargins &margin, QWidget *parent = nullptr);
    YorbiBevel *bevel() const { return m_bevel; }

private:
    YorbiBevel *m_bevel;
};

// The icon on the soft gradient disc (38 by 38 at every use).
class YorbiBadge : public QWidget
{
    Q_OBJECT
public:
    explicit YorbiBadge(const YorbiGlyph &icon, double size = 38, QWidget *parent = nullptr);
    // A 12-pixel dot in the error colour at the corner, for a section that needs the user.
    void setDot(bool dot);
    bool hasDot() const { return m_dot; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    YorbiGlyph m_icon;
    double m_size;
    bool m_dot = false;
};

// An icon painted with the soft gradient.
class NeonIcon : public QWidget
{
    Q_OBJECT
public:
    NeonIcon(const YorbiGlyph &icon, double size, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    YorbiGlyph m_icon;
    double m_size;
};

// The round fold arrow: a chevron that turns to point up while open (200 ms).
class YorbiFoldArrow : public QWidget
{
    Q_OBJECT
public:
    explicit YorbiFoldArrow(bool open = false, double size = 34, QWidget *parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The chevron's turn in half turns: 0 closed, 1 open.
    double turn() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_open;
    double m_size;
    Tween *m_turn;
};

// The face of a fold card: a header that toggles, and the body shown while open.
class YorbiPanel : public QWidget
{
    Q_OBJECT
public:
    YorbiPanel(const YorbiGlyph &icon, const QString &title, QWidget *child, bool open, QWidget *parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    void setSummary(const QString &summary);
    void setAttention(bool attention);
    QAbstractButton *header() const { return m_header; }
    // Shown under the title while closed, or always as the error line while attention is set.
    bool summaryShown() const;
    YorbiBadge *badge() const { return m_badge; }
    YorbiFoldArrow *arrow() const { return m_arrow; }

Q_SIGNALS:
    void tapped();

private:
    void updateSummary();
    void setBodyHeight(double height);

    bool m_open;
    bool m_attention = false;
    QString m_summary;
    QAbstractButton *m_header;
    YorbiBadge *m_badge;
    YorbiFoldArrow *m_arrow;
    QLabel *m_summaryLine;
    QWidget *m_errorLine;
    QLabel *m_errorText;
    QWidget *m_body;
    Tween *m_bodyHeight;
};

} // namespace yorbi
