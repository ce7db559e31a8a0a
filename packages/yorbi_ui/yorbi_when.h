#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace yorbi {

// Wordings of a moment in the computer's local time with a 12-hour clock, for example
// "Today 3:07 pm", "5 Mar 9:30 am" or "5 minutes ago". "Now" is the process Clock's.

// "—" without a moment, else chatDay and chatClock joined by a blank.
QString chatWhen(const std::optional<QDateTime> &moment);
// "9:07 pm", "12:05 am": never "0:" and never a 24-hour hour.
QString chatClock(const QDateTime &moment);
// "Today", "Yesterday", "Tomorrow", else chatDate; counted in local calendar days.
QString chatDay(const QDateTime &moment);
// "5 Mar", with the year ("28 Dec 2025") only when it differs from the present's.
QString chatDate(const QDateTime &moment, const QDateTime &now);
// "just now", "1 minute ago", "23 hours ago", "yesterday", "2 days ago".
QString chatAgo(const QDateTime &moment);

} // namespace yorbi
