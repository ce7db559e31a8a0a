/*
 * Tests the chat time formatters and howLongWords with local time fixed to New York and "now" held
 * by a fake clock. SetUp switches the process zone before any test builds a local time, so every
 * Qt::LocalTime value follows New York's offsets and clock changes. setNow hands the fake clock a
 * UTC moment. Tests that call setNow and then format a time without passing "now" depend on the
 * formatters reading that clock. The day tests pick moments around both clock changes, where
 * calendar days and elapsed hours disagree.
 */
#include "yorbi_ui/yorbi_time_frames.h"
#include "yorbi_ui/yorbi_when.h"

#include "tests/support/fake_clock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <ctime>

namespace yorbi {
namespace {

using std::chrono::seconds;

// Local time is New York's, where clocks went forward on 8 March 2026 and back on 1 November.
class YorbiWhenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Setting TZ alone is not enough: tzset makes the C library reread it, or local time would
        // stay in the zone read at startup.
        qputenv("TZ", "America/New_York");
        tzset();
    }

    static QDateTime local(int year, int month, int day, int hour, int minute)
    {
        // Wall-clock time in the zone set by SetUp, so the same numbers give EST in winter and EDT
        // in summer.
        return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
    }

    // The clock holds an absolute moment, so it does not depend on how the caller's QDateTime was
    // specified.
    void setNow(const QDateTime &now) { m_clock.setNow(now.toUTC()); }

    test::FakeClock m_clock;
};

TEST_F(YorbiWhenTest, ClockUsesTwelveHoursWithoutZeroHour)
{
    // The rows cover midnight shown as 12 am, noon as 12 pm, no leading zero on the hour and
    // always two minute digits.
    const struct {
        int hour, minute;
        const char *expected;
    } cases[] = {
        {0, 5, "12:05 am"}, {9, 5, "9:05 am"}, {11, 59, "11:59 am"},
        {12, 30, "12:30 pm"}, {13, 0, "1:00 pm"}, {21, 7, "9:07 pm"},
    };
    // Streaming the expected text names the failing row in the test output.
    for (const auto &c : cases)
        EXPECT_EQ(chatClock(local(2026, 6, 1, c.hour, c.minute)), QString::fromUtf8(c.expected)) << c.expected;
}

TEST_F(YorbiWhenTest, ClockShowsLocalTimeOfAUtcMoment)
{
    const QDateTime utc(QDate(2026, 6, 1), QTime(1, 7), Qt::UTC); // 9:07 pm the day before, EDT
    EXPECT_EQ(chatClock(utc), QStringLiteral("9:07 pm"));
}

TEST_F(YorbiWhenTest, WhenNamesTheDayAndTheClock)
{
    // With now at 15:00 on 10 June, the placeholder for nullopt is checked, then days relative to
    // today, then a same-year date without the year and an earlier-year date with it.
    setNow(local(2026, 6, 10, 15, 0));
    EXPECT_EQ(chatWhen(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(chatWhen(local(2026, 6, 10, 9, 5)), QStringLiteral("Today 9:05 am"));
    EXPECT_EQ(chatWhen(local(2026, 6, 9, 23, 59)), QStringLiteral("Yesterday 11:59 pm"));
    EXPECT_EQ(chatWhen(local(2026, 6, 11, 0, 0)), QStringLiteral("Tomorrow 12:00 am"));
    EXPECT_EQ(chatWhen(local(2026, 3, 5, 8, 0)), QStringLiteral("5 Mar 8:00 am"));
    EXPECT_EQ(chatWhen(local(2025, 12, 28, 8, 0)), QStringLiteral("28 Dec 2025 8:00 am"));
}

TEST_F(YorbiWhenTest, DayCountsCalendarDaysAcrossClockChanges)
{
    // The night of 7 to 8 March is 23 hours long, so midnight to midnight is less than a day.
    setNow(local(2026, 3, 9, 0, 30));
    // From 00:10 EST on 8 March to 00:30 EDT on 9 March is only 23 h 20 min, yet it is still the
    // previous calendar day.
    EXPECT_EQ(chatDay(local(2026, 3, 8, 0, 10)), QStringLiteral("Yesterday"));
    // 23:00 on 7 March is 24 h 30 min before now and two calendar days back, so a date is shown.
    EXPECT_EQ(chatDay(local(2026, 3, 7, 23, 0)), QStringLiteral("7 Mar"));
    setNow(local(2026, 3, 8, 12, 0));
    // From noon on 8 March to 01:00 on 9 March is 13 hours and the next calendar day.
    EXPECT_EQ(chatDay(local(2026, 3, 9, 1, 0)), QStringLiteral("Tomorrow"));

    // The 25-hour day of 1 November.
    setNow(local(2026, 11, 2, 0, 30));
    // 23:30 EST on 1 November is one hour before 00:30 EST on 2 November.
    EXPECT_EQ(chatDay(local(2026, 11, 1, 23, 30)), QStringLiteral("Yesterday"));
    // 12:00 EDT on 31 October is 37 h 30 min before now because of the extra hour, but it is two
    // calendar days back.
    EXPECT_EQ(chatDay(local(2026, 10, 31, 12, 0)), QStringLiteral("31 Oct"));
}

TEST_F(YorbiWhenTest, DateAddsTheYearOnlyWhenItDiffers)
{
    const QDateTime now = local(2026, 1, 2, 10, 0);
    // Now is 2 January 2026: 31 December 2025 is only 11 hours earlier but gets the year, and so
    // does a later year.
    EXPECT_EQ(chatDate(local(2026, 1, 1, 10, 0), now), QStringLiteral("1 Jan"));
    EXPECT_EQ(chatDate(local(2025, 12, 31, 23, 0), now), QStringLiteral("31 Dec 2025"));
    EXPECT_EQ(chatDate(local(2027, 9, 15, 0, 0), now), QStringLiteral("15 Sep 2027"));
}

TEST_F(YorbiWhenTest, AgoTruncatesToWholeUnits)
{
    const QDateTime now = local(2026, 6, 10, 15, 0);
    setNow(now);
    // Positive values are in the past. Negative values (future times) and anything under 60 s read
    // "just now". Each unit truncates: 90 s is 1 minute, 86399 s is 23 hours, and anything from 24
    // h to under 48 h is "yesterday".
    const struct {
        qint64 secondsBefore;
        const char *expected;
    } cases[] = {
        {-3600, "just now"}, {0, "just now"}, {59, "just now"},
        {60, "1 minute ago"}, {90, "1 minute ago"}, {120, "2 minutes ago"}, {3599, "59 minutes ago"},
        {3600, "1 hour ago"}, {2 * 3600, "2 hours ago"}, {86399, "23 hours ago"},
        {86400, "yesterday"}, {47 * 3600, "yesterday"}, {48 * 3600, "2 days ago"}, {30 * 86400, "30 days ago"},
    };
    // addSecs(-secondsBefore) turns, for example, -3600 into a moment one hour after now.
    for (const auto &c : cases)
        EXPECT_EQ(chatAgo(now.addSecs(-c.secondsBefore)), QString::fromUtf8(c.expected)) << c.secondsBefore;
}

// Only exactly 1 hour, 8 hours, 1 day and 1 week give words. Two hours and a missing duration both
// give an empty string.
TEST(TimeFramesTest, WordsOnlyForExactFrames)
{
    EXPECT_EQ(howLongWords(seconds(3600)), QStringLiteral(" for 1 hour"));
    EXPECT_EQ(howLongWords(seconds(28800)), QStringLiteral(" for 8 hours"));
    EXPECT_EQ(howLongWords(seconds(86400)), QStringLiteral(" for 1 day"));
    EXPECT_EQ(howLongWords(seconds(604800)), QStringLiteral(" for 1 week"));
    EXPECT_EQ(howLongWords(seconds(7200)), QString());
    EXPECT_EQ(howLongWords(std::nullopt), QString());
}

} // namespace
} // namespace yorbi
