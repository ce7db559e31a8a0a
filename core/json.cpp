/*
 * Bridges Qt and standard strings and gives typed access to members of parsed JSON, with parsing
 * done by read and dumping by nlohmann. The keyed getters all look up through member, so a value
 * that is no object, or a missing key, yields the fallback, false or nothing.
 */
#include "core/json.h"

#include "core/json_reader.h"

namespace yorbi::json {

std::string toStd(const QString &text)
{
    // Most texts are plain ASCII: copied unit by unit, without the detour through a byte array.
    std::string bytes(size_t(text.size()), '\0');
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        // Any unit from 0x80 up, surrogate halves included, makes the partial copy useless, and
        // the whole text goes through toStdString's UTF-8 conversion instead.
        if (unit >= 0x80)
            return text.toStdString();
        bytes[size_t(at)] = char(unit);
    }
    return bytes;
}

QString toQString(const std::string &text)
{
    return QString::fromStdString(text);
}

std::optional<Json> parse(QByteArrayView bytes)
{
    return read(std::string_view(bytes.data(), size_t(bytes.size())));
}

QByteArray dump(const Json &value)
{
    // An indent of -1 gives compact text, and the replace handler writes invalid UTF-8 in strings
    // as replacement characters instead of throwing.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

const Json *member(const Json &value, std::string_view key)
{
    if (!value.is_object())
        return nullptr;
    const auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

QString stringOr(const Json &value, std::string_view key, const QString &fallback)
{
    const Json *found = member(value, key);
    return found && found->is_string() ? toQString(found->get_ref<const std::string &>()) : fallback;
}

std::optional<QString> optString(const Json &value, std::string_view key)
{
    const Json *found = member(value, key);
    if (!found || !found->is_string())
        return std::nullopt;
    return toQString(found->get_ref<const std::string &>());
}

bool isTrue(const Json &value, std::string_view key)
{
    const Json *found = member(value, key);
    return found && found->is_boolean() && found->get<bool>();
}

std::optional<qint64> exactInt(const Json &value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // An unsigned value above qint64's maximum, such as 2^63, gives nothing rather than
        // wrapping to a negative number.
        if (number > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    // Signed integers are read here; a float such as 1.0 fails both tests.
    if (value.is_number_integer())
        return value.get<qint64>();
    return std::nullopt;
}

std::optional<qint64> exactInt(const Json &value, std::string_view key)
{
    const Json *found = member(value, key);
    return found ? exactInt(*found) : std::nullopt;
}

} // namespace yorbi::json
