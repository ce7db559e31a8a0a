/*
 * Turns a service refusal into a lock-out end time and shows it as a live countdown.
 * lockedOutUntil accepts only a 429 answer whose body marks lockedOut. It takes the wait from the
 * body's retryAfterSeconds, else from the exception's retryAfter, else uses 60 seconds, and counts
 * it from the platform clock. LockoutCountdown rewrites its words each second from that clock;
 * once the time is reached, it stops its timer and calls onDone.
 */
#include "yorbi_account/ui/widgets/lockout_countdown.h"

#include "platform/clock.h"
#include "yorbi_account/ui/account_look.h"
#include "yorbi_api_client/services/api_client.h"
#include "yorbi_api_client/services/api_exception.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QHBoxLayout>
#include <QLabel>

namespace yorbi {

namespace {

constexpr qint64 defaultLockoutSeconds = 60;

// Whole units of `unit` milliseconds, a part of one counting as one.
qint64 roundedUp(qint64 ms, qint64 unit)
{
    // Ceiling division for a non-negative ms: 1500 by 1000 gives 1 + 1 = 2, while 2000 gives
    // exactly 2.
    return ms / unit + (ms % unit > 0 ? 1 : 0);
}

QString countOf(qint64 count, const QString &unit)
{
    // Every count but 1, 0 included, takes a plural "s".
    return count == 1 ? QStringLiteral("1 ") + unit : QString::number(count) + QLatin1Char(' ') + unit + QLatin1Char('s');
}

} // namespace

std::optional<QDateTime> lockedOutUntil(const std::exception &error)
{
    const auto *api = dynamic_cast<const ApiException *>(&error);
    // Any other exception type, any other status, or a 429 without the lockedOut flag is not a
    // lock-out.
    if (!api || api->status != 429 || !json::isTrue(api->body, "lockedOut"))
        return std::nullopt;
    std::optional<qint64> seconds;
    if (const Json *given = json::member(api->body, "retryAfterSeconds"))
        seconds = ApiClient::asInt(*given);
    if (!seconds && api->retryAfter)
        seconds = api->retryAfter->count();
    // For example, retryAfterSeconds 90 gives now plus 90 s; with neither value present, the
    // result is now plus 60 s.
    return platform::Clock::instance().now().addSecs(seconds.value_or(defaultLockoutSeconds));
}

QString lockoutWords(qint64 msLeft)
{
    // Rounding up means the words never read zero while time remains: 1 ms left reads "1 second".
    const qint64 seconds = msLeft > 0 ? roundedUp(msLeft, 1000) : 0;
    if (seconds < 1)
        return QStringLiteral("You can try again now.");
    // From one minute on it counts minutes, rounded up: 60 seconds reads 1 minute, and 61 reads 2
    // minutes.
    const QString wait = seconds >= 60 ? countOf(roundedUp(seconds, 60), QStringLiteral("minute"))
                                       : countOf(seconds, QStringLiteral("second"));
    return QStringLiteral("Too many wrong tries. Try again in ") + wait + QLatin1Char('.');
}

LockoutCountdown::LockoutCountdown(QDateTime until, std::function<void()> onDone, QWidget *parent)
    : QWidget(parent)
    , m_until(std::move(until))
    , m_onDone(std::move(onDone))
    , m_words(accountText(QString(), TextStyle::BodyMedium, errorColour(), QFont::Bold))
    , m_timer(new platform::Timer(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel;
    icon->setPixmap(YorbiGlyph::material(MaterialGlyph::timer).icon(22, errorColour()).pixmap(22, 22));
    row->addWidget(icon);
    row->addWidget(m_words, 1);
    // Filled once here so the line is not blank until the first one-second tick.
    m_words->setText(words());
    connect(m_timer, &platform::Timer::timeout, this, &LockoutCountdown::tick);
    m_timer->start(std::chrono::seconds(1));
}

QString LockoutCountdown::words() const
{
    return lockoutWords(msLeft());
}

qint64 LockoutCountdown::msLeft() const
{
    return platform::Clock::instance().now().msecsTo(m_until);
}

void LockoutCountdown::tick()
{
    m_words->setText(words());
    // Keeps ticking while any time remains; the words were already updated on this tick.
    if (msLeft() > 0)
        return;
    m_timer->stop();
    // The page removes this view in onDone.
    const std::function<void()> done = m_onDone;
    if (done)
        done();
}

} // namespace yorbi
