/*
 * Tests the 12-hour clock formatters. clock12 writes hour:minute with am or pm and no leading zero
 * on the hour. dayAndClock12 puts the abbreviated month and day before that, and adds the year
 * only when it differs from the current year on the fake clock. monthDayYear writes the date
 * alone.
 */
#include "yorbi_api_client/services/clock_format.h"

#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

namespace yorbi {
namespace {

QDateTime at(int year, int month, int day, int hour, int minute)
{
    // A local-time instant, so the hour and minute given here are the ones the formatters read.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

TEST(ClockFormat, Clock12ReadsTheHourOnATwelveHourDial)
{
    // Midnight and noon are the edges: hour 0 reads as 12 am, hour 12 as 12 pm, and hour 13 as 1
    // pm.
    const struct { int hour, minute; const char *expected; } cases[] = {
        {0, 5, "12:05 am"}, {0, 30, "12:30 am"}, {9, 0, "9:00 am"}, {11, 59, "11:59 am"},
        {12, 0, "12:00 pm"}, {12, 30, "12:30 pm"}, {13, 7, "1:07 pm"}, {23, 59, "11:59 pm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clock12(at(2026, 3, 2, c.hour, c.minute)), QString::fromLatin1(c.expected)) << c.hour << ":" << c.minute;
}

TEST(ClockFormat, DayAndClock12NamesTheYearOnlyOutsideTheCurrentOne)
{
    // The fake clock fixes now at June 15, 2026, so the 2025 and 2027 dates name their year and
    // the March 2026 date does not.
    test::FakeClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::LocalTime));
    EXPECT_EQ(dayAndClock12(at(2026, 3, 3, 16, 5)), QStringLiteral("Mar 3, 4:05 pm"));
    EXPECT_EQ(dayAndClock12(at(2025, 12, 31, 23, 59)), QStringLiteral("Dec 31, 2025, 11:59 pm"));
    EXPECT_EQ(dayAndClock12(at(2027, 1, 1, 0, 0)), QStringLiteral("Jan 1, 2027, 12:00 am"));
}

TEST(ClockFormat, MonthDayYearHasNoLeadingZeros)
{
    EXPECT_EQ(monthDayYear(at(2031, 1, 9, 8, 0)), QStringLiteral("Jan 9, 2031"));
    EXPECT_EQ(monthDayYear(at(2026, 12, 25, 8, 0)), QStringLiteral("Dec 25, 2026"));
}

} // namespace
} // namespace yorbi
