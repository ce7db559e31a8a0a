/*
 * Formats moments for chat screens in local time with a 12-hour clock. Relative wordings compare
 * against the process Clock's "now", converted to local time, so a test clock controls them.
 */
#include "yorbi_ui/yorbi_when.h"

#include "platform/clock.h"

#include <array>

namespace yorbi {

namespace {

QDateTime presentMoment()
{
    return platform::Clock::instance().now().toLocalTime();
}

QString counted(qint64 number, const QString &unit)
{
    // Example: 1 and "minute" give "1 minute ago"; 5 gives "5 minutes ago".
    return QString::number(number) + u' ' + unit + (number == 1 ? QString() : QStringLiteral("s"))
           + QStringLiteral(" ago");
}

} // namespace

QString chatWhen(const std::optional<QDateTime> &moment)
{
    if (!moment)
        return QStringLiteral("—");
    return chatDay(*moment) + u' ' + chatClock(*moment);
}

QString chatClock(const QDateTime &moment)
{
    const QTime time = moment.toLocalTime().time();
    // Hour 0 becomes 12 and 13 becomes 1; pm starts at hour 12, so 12:05 reads "12:05 pm".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // Minutes are padded to two digits: 7 becomes "07".
    return QString::number(hour) + u':' + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'))
           + (time.hour() >= 12 ? QStringLiteral(" pm") : QStringLiteral(" am"));
}

QString chatDay(const QDateTime &moment)
{
    const QDateTime now = presentMoment();
    // Calendar days, not elapsed time over 24 hours: a day with a clock change is 23 or 25 hours long.
    const qint64 days = moment.toLocalTime().date().daysTo(now.date());
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("Yesterday");
    if (days == -1)
        return QStringLiteral("Tomorrow");
    return chatDate(moment, now);
}

QString chatDate(const QDateTime &moment, const QDateTime &now)
{
    static const std::array<const char *, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = moment.toLocalTime().date();
    // Months 1 to 12 map to indices 0 to 11.
    QString text = QString::number(date.day()) + u' ' + QLatin1String(months[size_t(date.month() - 1)]);
    if (date.year() != now.toLocalTime().date().year())
        text += u' ' + QString::number(date.year());
    return text;
}

QString chatAgo(const QDateTime &moment)
{
    const qint64 seconds = moment.secsTo(presentMoment());
    // A moment in the future gives negative seconds and so also reads "just now".
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return counted(seconds / 60, QStringLiteral("minute"));
    if (seconds < 86400)
        return counted(seconds / 3600, QStringLiteral("hour"));
    // Whole days rounded down: 90000 s gives 1, "yesterday"; 200000 s gives 2, "2 days ago".
    const qint64 days = seconds / 86400;
    if (days == 1)
        return QStringLiteral("yesterday");
    return QString::number(days) + QStringLiteral(" days ago");
}

} // namespace yorbi
