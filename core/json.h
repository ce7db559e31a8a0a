#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace yorbi {

// Keeps key order and tells 5 from 5.0 and null from missing, as the formats need.
using Json = nlohmann::ordered_json;

namespace json {

std::string toStd(const QString &text);
QString toQString(const std::string &text);

// Parses UTF-8 JSON text; nothing when it is not JSON.
std::optional<Json> parse(QByteArrayView bytes);
// Compact UTF-8 text of the value.
QByteArray dump(const Json &value);

// The member `key` of an object; nullptr when `value` is no object or has no such key.
const Json *member(const Json &value, std::string_view key);

// The member as text when it is a JSON string, else `fallback`.
QString stringOr(const Json &value, std::string_view key, const QString &fallback = {});
// The member as text when it is a JSON string, else nothing.
std::optional<QString> optString(const Json &value, std::string_view key);
// True only when the member is the JSON value true.
bool isTrue(const Json &value, std::string_view key);
// The value when it is a JSON integer (not 1.0, not "1"), else nothing.
std::optional<qint64> exactInt(const Json &value);
std::optional<qint64> exactInt(const Json &value, std::string_view key);

} // namespace json
} // namespace yorbi
