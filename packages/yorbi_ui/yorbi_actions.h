#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace yorbi {

// Glyph and fill colours for a coloured circle on the current theme.
class YorbiTint
{
public:
    // Light theme: 15% of the way toward on-surface; dark theme: the colour itself.
    static QColor inkOn(const QWidget *context, const QColor &colour);
    // The colour at alpha 0.16 (light) or 0.28 (dark) over surface, opaque.
    static QColor fillOn(const QWidget *context, const QColor &colour);
};

enum class YorbiAction { appearOffline, call, chat, logOut, sendToMany, settings, share, videoMessage };

struct YorbiActionInfo
{
    QString label;
    YorbiGlyph glyph; // null for the actions that are drawn
    QColor colour;
};
const YorbiActionInfo &actionInfo(YorbiAction action);

// A tinted circle with a glyph in the middle; pressable when given a callback.
class YorbiIconCircle : public QWidget
{
    Q_OBJECT
public:
    YorbiIconCircle(YorbiGlyph glyph, QColor colour, int size, std::function<void()> onTap = {},
                    QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    YorbiGlyph m_glyph;
    QColor m_colour;
    std::function<void()> m_onTap;
};

// An action's glyph: a font glyph, or the drawn chat, call, video-message and send-to-many marks.
class YorbiActionGlyph : public QWidget
{
    Q_OBJECT
public:
    YorbiActionGlyph(YorbiAction action, int size, QColor colour, QColor outline, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    YorbiAction m_action;
    QColor m_colour;
    QColor m_outline;
};

// An action in its tinted circle, with the label (or the action's own) as tooltip.
class YorbiActionCircle : public QWidget
{
    Q_OBJECT
public:
    YorbiActionCircle(YorbiAction action, int size, std::function<void()> onTap = {},
                      std::optional<QString> label = std::nullopt, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    YorbiAction m_action;
    std::function<void()> m_onTap;
};

// A small rounded label: optional glyph, then bold small text.
class YorbiLabelPill : public QWidget
{
    Q_OBJECT
public:
    YorbiLabelPill(QString text, QColor background, std::optional<QColor> foreground = std::nullopt,
                   YorbiGlyph glyph = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_background;
    QColor m_foreground;
    YorbiGlyph m_glyph;
};

// "On" on the primary colour while on; nothing (no size at all) while off.
QWidget *yorbiOnOffPill(bool on, QWidget *parent = nullptr);

// One row of a popup menu: a leading circle, the label and an optional on/off pill.
struct YorbiMenuEntry
{
    std::function<QWidget *()> leading;
    QString label;
    QVariant value;
    std::optional<bool> on;
    bool destructive = false;
};

YorbiMenuEntry yorbiIconMenuItem(YorbiGlyph glyph, QColor colour, QString label, QVariant value,
                                 bool destructive = false);
YorbiMenuEntry yorbiActionMenuItem(YorbiAction action, QVariant value, std::optional<QString> label = std::nullopt,
                                   std::optional<bool> on = std::nullopt);
// The row widget of an entry, 56 high; pressing it calls `onChosen`.
QWidget *buildMenuRow(const YorbiMenuEntry &entry, std::function<void()> onChosen, QWidget *parent = nullptr);

} // namespace yorbi
