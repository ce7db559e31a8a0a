#pragma once

#include <QDateTime>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QLabel;

namespace yorbi {

namespace platform {
class Timer;
}

// When the lock-out that `error` reports ends: only a 429 answer saying "lockedOut" is one.
std::optional<QDateTime> lockedOutUntil(const std::exception &error);
// The countdown's words for `msLeft` milliseconds left.
QString lockoutWords(qint64 msLeft);

// "Too many wrong tries. Try again in …", counting down each second to `until`; calls `onDone`
// once when the time is up. The page that places it removes it then.
class LockoutCountdown : public QWidget
{
    Q_OBJECT
public:
    LockoutCountdown(QDateTime until, std::function<void()> onDone, QWidget *parent = nullptr);

    const QDateTime &until() const { return m_until; }
    QString words() const;

private:
    void tick();
    qint64 msLeft() const;

    QDateTime m_until;
    std::function<void()> m_onDone;
    QLabel *m_words;
    platform::Timer *m_timer;
};

} // namespace yorbi
