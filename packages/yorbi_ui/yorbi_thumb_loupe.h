#pragma once

#include "platform/clock.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollBar;
class QWindow;

namespace yorbi {

class LoupeLayer;

// Wraps the whole application: a finger that rests on a touch screen for the hold time opens two
// magnifying lenses, above and below it, that follow it until it lifts. Over the focused text
// field a pill in a lens says what releasing does, and the release opens the field's edit menu.
// Only touch-screen input counts; every event still reaches the application untouched.
class YorbiHoldLoupe : public QWidget
{
    Q_OBJECT
public:
    static constexpr double slop = 18;

    explicit YorbiHoldLoupe(QWidget *child, int holdMs = 500, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    int holdMs() const { return m_holdMs; }
    // The finger position while the lenses show (global logical pixels), or nullopt.
    std::optional<QPointF> lensPosition() const { return m_lens; }
    std::optional<QString> hint() const { return m_hint; }
    bool isTracking() const { return m_tracked.has_value(); }
    LoupeLayer *layer() const { return m_layer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void watchWindow();
    void touched(const QEvent *event);
    void down(int pointer, const QPointF &position);
    void holdReached();
    void move(int pointer, const QPointF &position);
    void up(int pointer, bool cancelled);
    void stop();
    void showLenses(std::optional<QPointF> position);
    void sayHint();
    void followScrolling();
    void scrolled(QScrollBar *bar, int value, int viewportHeight);

    QPointer<QWidget> m_child;
    int m_holdMs;
    LoupeLayer *m_layer;
    QPointer<QWindow> m_window;
    platform::Timer m_holdTimer;

    std::optional<int> m_tracked;
    std::optional<QPointF> m_rest;
    double m_scrolled = 0;
    std::optional<QPointF> m_lens;
    std::optional<QString> m_hint;
    bool m_clipboardHasText = false;
    QHash<QScrollBar *, int> m_scrollValues;
    QList<QMetaObject::Connection> m_scrollWatches;
};

} // namespace yorbi
