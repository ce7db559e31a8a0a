/*
 * Formats times as short English 12-hour strings. dayAndClock12 compares the date's year with the
 * current local year from platform::Clock, and adds the year only when the two differ.
 */
#include "yorbi_api_client/services/clock_format.h"

#include "platform/clock.h"

namespace yorbi {

namespace {

QString monthAndDay(const QDate &date)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // month() runs from 1 to 12, so subtracting one maps January to index 0.
    return QLatin1String(months[date.month() - 1]) + QLatin1Char(' ') + QString::number(date.day());
}

} // namespace

QString clock12(const QDateTime &time)
{
    const int hour = time.time().hour();
    // Hours 0 and 12 both show as 12: hour 0 gives "12:mm am", 12 gives "12:mm pm", and 13 gives
    // "1:mm pm".
    const int onDial = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(onDial)
        .arg(time.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour >= 12 ? QStringLiteral("pm") : QStringLiteral("am"));
}

QString dayAndClock12(const QDateTime &time)
{
    // The current year is taken in local time, while the time's own year is read as given, which
    // is why callers convert to local time first.
    const int thisYear = platform::Clock::instance().now().toLocalTime().date().year();
    const QDate date = time.date();
    if (date.year() == thisYear)
        return monthAndDay(date) + QStringLiteral(", ") + clock12(time);
    return monthAndDay(date) + QStringLiteral(", ") + QString::number(date.year()) + QStringLiteral(", ") + clock12(time);
}

QString monthDayYear(const QDateTime &time)
{
    return monthAndDay(time.date()) + QStringLiteral(", ") + QString::number(time.date().year());
}

} // namespace yorbi
