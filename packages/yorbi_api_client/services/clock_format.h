#pragma once

#include <QDateTime>
#include <QString>

namespace yorbi {

// These read the calendar fields of the time as given; callers convert to local time first.

// "1:07 pm", "12:05 am".
QString clock12(const QDateTime &time);
// "Mar 3, 4:05 pm" in the current local year, else "Dec 31, 2025, 11:59 pm".
QString dayAndClock12(const QDateTime &time);
// "Jan 9, 2031".
QString monthDayYear(const QDateTime &time);

} // namespace yorbi
