/*
 * Converts the service's JSON answers into the account records and writes them back. Readers never
 * throw. Missing or empty texts become nothing, and dates must parse as ISO-8601 with milliseconds
 * and are kept in local time. Enumerated settings fall back to a fixed word, and list readers skip
 * any entry whose fromJson gives nothing. Writers emit dates as UTC text and absent optionals as
 * JSON null, under the same keys the readers use.
 */
#include "yorbi_account/services/account_records.h"

#include "platform/clock.h"
#include "yorbi_api_client/services/api_client.h"

#include <cmath>

namespace yorbi {

namespace {

// A missing key and an empty string both give nothing, so a returned text is never empty.
std::optional<QString> nonEmptyText(const Json &object, std::string_view key)
{
    std::optional<QString> text = json::optString(object, key);
    return text && !text->isEmpty() ? text : std::nullopt;
}

Json textOrNull(const std::optional<QString> &text)
{
    return text ? Json(json::toStd(*text)) : Json();
}

// A text that reads as an ISO-8601 date-time, in local time.
std::optional<QDateTime> when(const Json &object, std::string_view key)
{
    const std::optional<QString> text = nonEmptyText(object, key);
    if (!text)
        return std::nullopt;
    // A text that does not parse gives an invalid QDateTime, which is reported as nothing.
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    return time.isValid() ? std::optional<QDateTime>(time.toLocalTime()) : std::nullopt;
}

Json utcText(const QDateTime &time)
{
    // The time is converted to UTC before formatting, so the written text does not depend on the
    // local zone the record was kept in.
    return json::toStd(time.toUTC().toString(Qt::ISODateWithMs));
}

// The comparison is exact and case-sensitive. A missing key or any unlisted word gives the
// fallback; for example, "Friends" under picture_visibility yields "everyone".
QString oneOf(const Json &object, std::string_view key, std::initializer_list<const char *> allowed, const char *fallback)
{
    const QString text = json::stringOr(object, key);
    for (const char *mode : allowed) {
        if (text == QLatin1String(mode))
            return text;
    }
    return QString::fromLatin1(fallback);
}

std::optional<int> colourIndex(const Json &object)
{
    const Json *value = json::member(object, "preferred_colour");
    if (!value || !value->is_number())
        return std::nullopt;
    const double number = value->get<double>();
    // The fraction is dropped only after the range check: 3.9 gives 3 and 15.99 gives 15, while 16
    // or -0.5 give nothing.
    return number >= 0 && number < 16 ? std::optional<int>(int(std::trunc(number))) : std::nullopt;
}

bool trueOrNonZero(const Json &object, std::string_view key)
{
    const Json *value = json::member(object, key);
    // Accepts true or any non-zero number, so both 1 and 0.5 count, but the string "true" does
    // not.
    return value && ((value->is_boolean() && value->get<bool>()) || (value->is_number() && value->get<double>() != 0));
}

QList<qint64> ids(const Json &value)
{
    QList<qint64> result;
    if (!value.is_array())
        return result;
    for (const Json &entry : value) {
        // Entries that ApiClient::asInt cannot read are skipped, so the result may be shorter than
        // the array.
        if (const std::optional<qint64> id = ApiClient::asInt(entry))
            result.append(*id);
    }
    return result;
}

template<typename Record>
QList<Record> readList(const Json &value)
{
    QList<Record> result;
    if (!value.is_array())
        return result;
    for (const Json &entry : value) {
        if (std::optional<Record> record = Record::fromJson(entry))
            result.append(std::move(*record));
    }
    return result;
}

} // namespace

std::optional<AccountPassword> AccountPassword::fromJson(const Json &value)
{
    // Only an object with a readable id is taken as a password; anything else gives nothing.
    const std::optional<qint64> id = value.is_object() ? ApiClient::asInt(value.value("id", Json())) : std::nullopt;
    if (!id)
        return std::nullopt;
    // A missing or unparsable createdAt becomes the current clock time, so createdAt is always
    // set, while updatedAt stays optional.
    return AccountPassword{*id, nonEmptyText(value, "hint"),
                           when(value, "createdAt").value_or(platform::Clock::instance().now().toLocalTime()),
                           nonEmptyText(value, "createdIp"), when(value, "updatedAt"), nonEmptyText(value, "updatedIp")};
}

QList<AccountPassword> AccountPassword::listFrom(const Json &value)
{
    return readList<AccountPassword>(value);
}

Json AccountPassword::toJson() const
{
    return {{"id", id}, {"hint", textOrNull(hint)}, {"createdAt", utcText(createdAt)}, {"createdIp", textOrNull(createdIp)},
            {"updatedAt", updatedAt ? utcText(*updatedAt) : Json()}, {"updatedIp", textOrNull(updatedIp)}};
}

ServerProfile ServerProfile::fromJson(const Json &value)
{
    ServerProfile profile;
    // A non-object answer yields the all-default profile instead of failing.
    if (!value.is_object())
        return profile;
    profile.publicHandle = nonEmptyText(value, "public_handle");
    profile.publicNickname = nonEmptyText(value, "public_nickname");
    // A missing passwords key reads as null, which listFrom turns into an empty list.
    profile.passwords = AccountPassword::listFrom(value.value("passwords", Json()));
    profile.pictureSet = json::isTrue(value, "pictureSet");
    profile.email1 = nonEmptyText(value, "email_1");
    profile.phone1 = nonEmptyText(value, "phone_1");
    profile.question1 = nonEmptyText(value, "question_1");
    profile.phoneVerified = json::isTrue(value, "phoneVerified");
    profile.emailVerified = json::isTrue(value, "emailVerified");
    profile.preferredColour = colourIndex(value);
    profile.pictureVisibility = oneOf(value, "picture_visibility", {"everyone", "friends", "me", "only", "except"}, "everyone");
    profile.lastOnlineVisibility = oneOf(value, "last_online_visibility", {"everyone", "friends", "nobody", "only", "except"}, "friends");
    profile.deviceOnlineVisibility = oneOf(value, "device_online_visibility", {"everyone", "friends", "only", "except"}, "friends");
    // Unlike the other flags, this one also accepts numbers, so a 1 from the service reads as
    // true.
    profile.routeFriendsBroadcasts = trueOrNonZero(value, "route_friends_broadcasts");
    profile.isModerator = json::isTrue(value, "isModerator");
    return profile;
}

Json ServerProfile::toJson() const
{
    Json list = Json::array();
    for (const AccountPassword &password : passwords)
        list.push_back(password.toJson());
    return {{"public_handle", textOrNull(publicHandle)},
            {"public_nickname", textOrNull(publicNickname)},
            {"passwords", list},
            {"pictureSet", pictureSet},
            {"email_1", textOrNull(email1)},
            {"phone_1", textOrNull(phone1)},
            {"question_1", textOrNull(question1)},
            {"phoneVerified", phoneVerified},
            {"emailVerified", emailVerified},
            {"preferred_colour", preferredColour ? Json(*preferredColour) : Json()},
            {"picture_visibility", json::toStd(pictureVisibility)},
            {"last_online_visibility", json::toStd(lastOnlineVisibility)},
            {"device_online_visibility", json::toStd(deviceOnlineVisibility)},
            {"route_friends_broadcasts", routeFriendsBroadcasts},
            {"isModerator", isModerator}};
}

std::optional<PastPicture> PastPicture::fromJson(const Json &value)
{
    const std::optional<qint64> id = value.is_object() ? ApiClient::asInt(value.value("id", Json())) : std::nullopt;
    if (!id)
        return std::nullopt;
    // Unparsable dates stay empty here rather than defaulting to now as AccountPassword's
    // createdAt does.
    return PastPicture{*id, when(value, "usedAt"), when(value, "savedAt")};
}

QList<PastPicture> PastPicture::listFrom(const Json &value)
{
    return readList<PastPicture>(value);
}

VisibilityList VisibilityList::fromJson(const Json &value, const QString &)
{
    // Reads only the id arrays under "only" and "except", each empty when missing or not an array;
    // the mode argument is not used.
    if (!value.is_object())
        return {};
    return VisibilityList{ids(value.value("only", Json())), ids(value.value("except", Json()))};
}

} // namespace yorbi
