/*
 * Implements the typed reads, writes and removal of preferences over the single JSON object in
 * m_values, leaving where a change is kept to the subclass's persist(). Each change is built on a
 * copy, handed to persist(), and taken into m_values only when persist() answers true, so a failed
 * write leaves the held values as they were.
 */
#include "platform/json_object_preferences.h"

namespace yorbi::platform {

const Json *JsonObjectPreferences::find(const QString &key) const
{
    return json::member(m_values, json::toStd(key));
}

std::optional<QString> JsonObjectPreferences::getString(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return json::toQString(value->get_ref<const std::string &>());
}

std::optional<qint64> JsonObjectPreferences::getInt(const QString &key) const
{
    const Json *value = find(key);
    // A present value of any type goes to json::exactInt, whose answer is returned as it is; a
    // missing key reads as nothing.
    return value ? json::exactInt(*value) : std::nullopt;
}

std::optional<bool> JsonObjectPreferences::getBool(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

bool JsonObjectPreferences::setString(const QString &key, const QString &value)
{
    return store(key, json::toStd(value));
}

bool JsonObjectPreferences::setInt(const QString &key, qint64 value)
{
    return store(key, value);
}

bool JsonObjectPreferences::setBool(const QString &key, bool value)
{
    return store(key, value);
}

bool JsonObjectPreferences::remove(const QString &key)
{
    // Removing an absent key succeeds without calling persist().
    if (!find(key))
        return true;
    Json next = m_values;
    next.erase(json::toStd(key));
    if (!persist(next))
        return false;
    m_values = std::move(next);
    return true;
}

QStringList JsonObjectPreferences::keys() const
{
    QStringList result;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        result.append(json::toQString(it.key()));
    return result;
}

bool JsonObjectPreferences::store(const QString &key, Json value)
{
    // Working on a copy lets persist() see the whole new object while m_values still holds the old
    // one; for example setInt("a", 3) on {"a":1} persists {"a":3} and keeps {"a":1} if that fails.
    Json next = m_values;
    next[json::toStd(key)] = std::move(value);
    if (!persist(next))
        return false;
    m_values = std::move(next);
    return true;
}

} // namespace yorbi::platform
