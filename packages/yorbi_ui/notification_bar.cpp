/*
 * Shows one notification banner at a time across the top of a window's overlay, with an optional
 * countdown that takes it down, a Dismiss button and an action button. All NotificationBar
 * functions share one process-wide BarState. It holds a guarded pointer to the banner on screen,
 * that banner's text, and the last logged text with its time. show finds the overlay for the
 * context, ignores a repeat of the text on screen, logs the text, removes the previous banner and
 * inserts a new OverlayBanner. Every way out of a banner goes through one dismiss callback, which
 * clears the shared state only if that banner is still the current one.
 */
#include "yorbi_ui/notification_bar.h"

#include "yorbi_ui/pop_button.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_glyph.h"

#include "platform/clock.h"
#include "toolkit/overlay.h"

#include <QAccessible>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace yorbi {

namespace {

constexpr std::chrono::milliseconds tick{250};
constexpr char32_t pauseGlyph = 0xE034;
constexpr char32_t playGlyph = 0xE037;

// The banner's countdown: ticks of 250 ms, paused and resumed from its button.
class Countdown final : public QWidget
{
public:
    // The countdown runs from construction: the timer starts here and redraw fills the label and
    // button before the first tick. `done` is called from step when the time runs out, after the
    // timer has stopped. Pausing, hiding and the banner's Dismiss button never call it.
    Countdown(std::chrono::milliseconds duration, const QColor &colour, std::function<void()> done, QWidget *parent)
        : QWidget(parent)
        , m_left(duration)
        , m_colour(colour)
        , m_done(std::move(done))
        , m_button(new QToolButton)
        , m_seconds(new QLabel)
    {
        setObjectName(QStringLiteral("countdown"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        m_button->setAutoRaise(true);
        m_button->setFixedSize(32, 32);
        m_button->setIconSize(QSize(20, 20));
        row->addWidget(m_button);
        // Roboto's figures are tabular already, so the width holds while counting.
        m_seconds->setFont(yorbiFont(TextStyle::LabelLarge));
        QPalette palette = m_seconds->palette();
        palette.setColor(QPalette::WindowText, colour);
        m_seconds->setPalette(palette);
        row->addWidget(m_seconds);
        // The button flips between paused and running; setPaused stops or restarts the timer and
        // redraws the icon, tooltip and spoken text.
        connect(m_button, &QToolButton::clicked, this, [this] { setPaused(!m_paused); });
        connect(&m_timer, &platform::Timer::timeout, this, [this] { step(); });
        m_timer.start(tick);
        redraw();
    }

    QString secondsText() const { return m_seconds->text(); }
    bool isPaused() const { return m_paused; }

private:
    void step()
    {
        // Ticks that arrive while the banner is not visible are ignored, so time spent off screen
        // is not counted.
        if (!isVisible())
            return;
        // Example: from 2500 ms the label reads 3s, then 2s after the tick that leaves 2000 ms,
        // then 1s down to 250 ms. The tick that would reach 0 stops the timer and calls done
        // instead, so 0s is never shown.
        const std::chrono::milliseconds left = m_left - tick;
        if (left.count() > 0) {
            m_left = left;
            redraw();
            return;
        }
        m_timer.stop();
        m_done();
    }

    void setPaused(bool paused)
    {
        m_paused = paused;
        // Pausing stops the timer outright; resuming starts a fresh full tick, so the part of a
        // tick that ran before the pause is not counted.
        if (paused)
            m_timer.stop();
        else
            m_timer.start(tick);
        redraw();
    }

    void redraw()
    {
        // Rounds up to whole seconds: anything from 1 ms to 1000 ms reads 1s, and 1001 ms reads
        // 2s.
        const qint64 seconds = (m_left.count() + 999) / 1000;
        m_seconds->setText(QString::number(seconds) + QLatin1Char('s'));
        const QString spoken = QString::number(seconds) + QStringLiteral(" seconds left");
        // The spoken name carries the paused state in words, because the glyph on the button says
        // nothing to a screen reader.
        m_seconds->setAccessibleName(m_paused ? QStringLiteral("Paused, ") + spoken : spoken);
        // The icon shows what a press will do: the play glyph while paused, the pause glyph while
        // running.
        m_button->setIcon(YorbiGlyph::material(m_paused ? playGlyph : pauseGlyph).icon(20, m_colour));
        m_button->setToolTip(m_paused ? QStringLiteral("Resume the countdown") : QStringLiteral("Pause the countdown"));
    }

    // Remaining time; step lowers it by one tick only while the result stays above zero.
    std::chrono::milliseconds m_left;
    QColor m_colour;
    std::function<void()> m_done;
    QToolButton *m_button;
    QLabel *m_seconds;
    platform::Timer m_timer;
    bool m_paused = false;
};

// One banner, across the top of the overlay.
class OverlayBanner final : public toolkit::OverlayEntry
{
public:
    // Lays out the message first, word-wrapped and taking the spare width. A countdown follows
    // only for banners that are dismissible and not sticky, then Dismiss for dismissible banners,
    // then the action button when one is given. Each of these calls `dismiss`. Dismiss then runs
    // onDismissed and the action then runs onPressed, both after the banner is taken down; the
    // countdown runs neither.
    OverlayBanner(const QString &text, const BannerOptions &options, std::function<void()> dismiss)
        : m_background(AppTheme::current().scheme().inverseSurface)
    {
        setObjectName(QStringLiteral("notification_banner"));
        setAccessibleName(text);
        const QColor foreground = AppTheme::current().scheme().onInverseSurface;
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 8, 8, 8);
        row->setSpacing(8);
        auto *message = new QLabel(text);
        message->setObjectName(QStringLiteral("message"));
        message->setWordWrap(true);
        message->setFont(yorbiFont(TextStyle::BodyMedium));
        QPalette palette = message->palette();
        palette.setColor(QPalette::WindowText, foreground);
        message->setPalette(palette);
        row->addWidget(message, 1);
        // Sticky and non-dismissible banners get no countdown; its length grows with the text, as
        // timeFor computes.
        if (options.dismissible && !options.sticky)
            row->addWidget(new Countdown(NotificationBar::timeFor(text), foreground, dismiss, this));
        if (options.dismissible) {
            auto *dismissButton = new QPushButton(QStringLiteral("Dismiss"));
            dismissButton->setProperty("yorbiButton", QStringLiteral("text"));
            dismissButton->setFlat(true);
            // The flat button gets the message's foreground colour through a style sheet, written
            // with all four channels so a translucent foreground stays translucent.
            dismissButton->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                                             .arg(foreground.red())
                                             .arg(foreground.green())
                                             .arg(foreground.blue())
                                             .arg(foreground.alpha()));
            // The callbacks are copied into the lambda, so it does not depend on `options`
            // outliving the constructor.
            connect(dismissButton, &QPushButton::clicked, this, [dismiss, onDismissed = options.onDismissed] {
                dismiss();
                if (onDismissed)
                    onDismissed();
            });
            row->addWidget(dismissButton);
        }
        if (options.action) {
            row->addWidget(new PopButton(options.action->label, [dismiss, onPressed = options.action->onPressed] {
                dismiss();
                if (onPressed)
                    onPressed();
            }));
        }
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(16);
        shadow->setOffset(0, 4);
        shadow->setColor(QColor(0, 0, 0, 90));
        setGraphicsEffect(shadow);
    }

    // The banner spans the full width of the area from its top edge. Its height follows the
    // wrapped message at that width when the layout reports height-for-width, and never falls
    // below the minimum size hint.
    QRect placeIn(const QRect &area) override
    {
        const int height = hasHeightForWidth() ? heightForWidth(area.width()) : sizeHint().height();
        // The desktop has no system area at the top of the window, so the banner starts at 0.
        return {area.left(), area.top(), area.width(), std::max(height, minimumSizeHint().height())};
    }

protected:
    // Fills the whole widget with the inverse surface colour read when the banner was built, so a
    // later theme change does not recolour a banner already shown.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_background); }

private:
    QColor m_background;
};

// `current` and `currentText` describe the banner on screen and are set and cleared together. The
// one exception is that `current` alone turns null when the banner object is destroyed.
struct BarState
{
    QPointer<OverlayBanner> current;
    std::optional<QString> currentText;
    std::optional<QString> lastLogged;
    // Until a first text is logged, lastLoggedAt() reports the epoch.
    QDateTime lastLoggedAt = QDateTime::fromMSecsSinceEpoch(0);
};

BarState &state()
{
    // Created on first use and kept for the life of the process.
    static BarState bar;
    return bar;
}

} // namespace

void NotificationBar::show(const QWidget *context, const QString &text, BannerOptions options)
{
    toolkit::Overlay *overlay = toolkit::Overlay::of(context);
    // Without an overlay for the context, nothing is shown and the text is not logged.
    if (!overlay)
        return;
    BarState &bar = state();
    // A repeat of the text on screen is ignored only when it carries no action. A banner with an
    // action always replaces the one showing, which also gives it a fresh countdown.
    if (bar.currentText == text && bar.current && bar.current->isOnScreen() && !options.action)
        return;
    // Logged before the swap; log itself drops a text that repeats the last one within 2 s.
    log(text);
    if (bar.current)
        bar.current->remove();
    bar.current = nullptr;

    // The dismiss callback has to exist before the banner is built, so it reads the banner through
    // this shared guarded pointer, filled in just after construction. Once the banner is destroyed
    // the pointer reads null and a late call does nothing.
    auto entry = std::make_shared<QPointer<OverlayBanner>>();
    auto dismiss = [entry] {
        OverlayBanner *banner = *entry;
        if (!banner || !banner->isOnScreen())
            return;
        banner->remove();
        // Only the current banner clears the shared state, so taking down an older banner cannot
        // wipe out the record of a newer one.
        if (state().current == banner) {
            state().current = nullptr;
            state().currentText.reset();
        }
    };
    auto *banner = new OverlayBanner(text, options, dismiss);
    *entry = banner;
    bar.current = banner;
    bar.currentText = text;
    overlay->insert(banner);
    // Announces the new banner as an alert to assistive technology.
    QAccessibleEvent announce(banner, QAccessible::Alert);
    QAccessible::updateAccessibility(&announce);
}

bool NotificationBar::showing(const QString &text)
{
    const BarState &bar = state();
    // True only while all three hold: the stored text matches, the banner object still exists, and
    // it is on screen.
    return bar.currentText == text && bar.current && bar.current->isOnScreen();
}

void NotificationBar::hide(const QString &text)
{
    BarState &bar = state();
    // Does nothing unless the current banner's text matches exactly; a text already replaced by a
    // newer banner is no longer current.
    if (!bar.currentText || *bar.currentText != text)
        return;
    if (bar.current && bar.current->isMounted())
        bar.current->remove();
    // The state is cleared even when the banner is already gone or not mounted.
    bar.current = nullptr;
    bar.currentText.reset();
}

std::chrono::milliseconds NotificationBar::timeFor(const QString &text)
{
    // Example: a 5-unit text gives 500 ms, raised to 1000; 25 units give 2500 ms; 60 units give
    // 6000 ms, capped at 4000. The product is taken in 64 bits before clamping.
    return std::chrono::milliseconds(std::clamp<qint64>(100 * qint64(text.size()), 1000, 4000));
}

void NotificationBar::log(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    BarState &bar = state();
    const QDateTime now = platform::Clock::instance().now();
    // A repeat within 2000 ms leaves both fields untouched, so the window runs from the recorded
    // time, not from the latest repeat. Texts at 0 s and 1.5 s record once; a third at 2.5 s
    // records again.
    if (bar.lastLogged == trimmed && bar.lastLoggedAt.msecsTo(now) < 2000)
        return;
    bar.lastLogged = trimmed;
    bar.lastLoggedAt = now;
}

std::optional<QString> NotificationBar::lastLogged()
{
    return state().lastLogged;
}

QDateTime NotificationBar::lastLoggedAt()
{
    return state().lastLoggedAt;
}

} // namespace yorbi
