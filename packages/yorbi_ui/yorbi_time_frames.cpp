/*
 * Keeps a fixed list of labelled durations, turns a duration back into words, and asks the user to
 * pick one. askHowLong builds a menu sheet with one item per frame, whose value is the frame's
 * index, plus an "Always" item with value -1, and maps the chosen value back to a duration.
 */
#include "yorbi_ui/yorbi_time_frames.h"

#include "yorbi_ui/yorbi_dialogs.h"
#include "yorbi_ui/yorbi_menu_sheet.h"

namespace yorbi {

const QList<TimeFrame> &timeFrames()
{
    using std::chrono::seconds;
    // Built once on first call; the returned reference stays valid for the rest of the process.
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
        // Only an exact match gives words: 7200 seconds gives "".
        if (frame.duration == *duration)
            return QStringLiteral(" for ") + frame.label;
    }
    return {};
}

QCoro::Task<std::optional<HowLong>> askHowLong(QWidget *context, QString title)
{
    const QColor red(0xD3, 0x2F, 0x2F);
    YorbiMenuSheetOptions options;
    options.parts.title = std::move(title);
    options.parts.explain = QStringLiteral("Their messages and calls to you are refused until then. You stay friends.");
    for (int index = 0; index < timeFrames().size(); ++index) {
        YorbiMenuItem item;
        item.icon = YorbiGlyph::material(MaterialGlyph::timer);
        item.colour = red;
        item.title = timeFrames().at(index).label;
        item.value = index;
        options.parts.items.append(item);
    }
    YorbiMenuItem always;
    always.icon = YorbiGlyph::material(MaterialGlyph::allInclusive);
    always.colour = red;
    always.title = QStringLiteral("Always");
    always.value = -1;
    options.parts.items.append(always);

    const std::optional<int> chosen = resultAs<int>(co_await showYorbiMenuSheet(context, std::move(options)));
    // A dismissed sheet gives nullopt, unlike "Always".
    if (!chosen)
        co_return std::nullopt;
    // -1, and any index outside the list, becomes a HowLong with no duration, meaning "Always".
    if (*chosen < 0 || *chosen >= timeFrames().size())
        co_return HowLong{};
    co_return HowLong{timeFrames().at(*chosen).duration};
}

} // namespace yorbi
