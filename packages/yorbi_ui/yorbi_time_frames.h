#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QWidget;

namespace yorbi {

// One of the fixed lengths of time the user can choose for a temporary state.
struct TimeFrame
{
    QString label;
    std::chrono::seconds duration;
};

// 1 hour, 8 hours, 1 day, 1 week, in this order; "Always" is no frame (no end).
const QList<TimeFrame> &timeFrames();

// " for 8 hours" for a duration that is exactly one of the frames, else (also for none) "".
QString howLongWords(std::optional<std::chrono::seconds> duration);

// What askHowLong answers when the user chose: the frame's duration, or none for "Always".
struct HowLong
{
    std::optional<std::chrono::seconds> forHow;
};

// Asks with a menu sheet how long something should last; none when the sheet was dismissed.
QCoro::Task<std::optional<HowLong>> askHowLong(QWidget *context, QString title);

} // namespace yorbi
