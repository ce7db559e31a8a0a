#include "yorbi_ui/yorbi_time_frames.h"

namespace yorbi {

const QList<TimeFrame> &timeFrames()
{
    using std::chrono::seconds;
    static const QList<TimeFrame> frames{
        {QStringLiteral("1 hour"), seconds(3600)},
        {QStringLiteral("8 hours"), seconds(28800)},
        {QStringLiteral("1 day"), seconds(86400)},
        {QStringLiteral("1 week"), seconds(604800)},
    };
    return frames;
}

QString howLongWords(std::optional<std::chrono::seconds> duration)
{
    if (!duration)
        return {};
    for (const TimeFrame &frame : timeFrames()) {
        if (frame.duration == *duration)
            return QStringLiteral(" for ") + frame.label;
    }
    return {};
}

} // namespace yorbi
