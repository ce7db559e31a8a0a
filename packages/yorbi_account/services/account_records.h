#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace yorbi {

// One of the account's passwords (never its text).
struct AccountPassword
{
    qint64 id = 0;
    std::optional<QString> hint;
    QDateTime createdAt; // local time
    std::optional<QString> createdIp;
    std::optional<QDateTime> updatedAt; // local time
    std::optional<QString> updatedIp;

    // Nothing for a value that is no object or has no readable id.
    static std::optional<AccountPassword> fromJson(const Json &value);
    // The entries fromJson accepts, in order; empty for anything but a list.
    static QList<AccountPassword> listFrom(const Json &value);
    Json toJson() const;

    friend bool operator==(const AccountPassword &, const AccountPassword &) = default;
};

// The signed-in member's own profile as the service holds it. Every field falls back to its
// default when the answer's value breaks the field's rule.
struct ServerProfile
{
    std::optional<QString> publicHandle;
    std::optional<QString> publicNickname;
    QList<AccountPassword> passwords;
    bool pictureSet = false;
    std::optional<QString> email1;
    std::optional<QString> phone1;
    std::optional<QString> question1;
    bool phoneVerified = false;
    bool emailVerified = false;
    std::optional<int> preferredColour; // 0 to 15
    QString pictureVisibility = QStringLiteral("everyone");
    QString lastOnlineVisibility = QStringLiteral("friends");
    QString deviceOnlineVisibility = QStringLiteral("friends");
    bool routeFriendsBroadcasts = false;
    bool isModerator = false;

    static ServerProfile fromJson(const Json &value);
    // All fifteen keys, nulls included; fromJson of it gives an equal profile.
    Json toJson() const;

    friend bool operator==(const ServerProfile &, const ServerProfile &) = default;
};

// One earlier profile picture.
struct PastPicture
{
    qint64 id = 0;
    std::optional<QDateTime> usedAt; // local time
    std::optional<QDateTime> savedAt;

    static std::optional<PastPicture> fromJson(const Json &value);
    static QList<PastPicture> listFrom(const Json &value);

    friend bool operator==(const PastPicture &, const PastPicture &) = default;
};

// The members picked for one who-can-see setting.
struct VisibilityList
{
    QList<qint64> only;
    QList<qint64> except;

    // `mode` is the setting's mode; neither it nor the object's own "mode" is kept.
    static VisibilityList fromJson(const Json &value, const QString &mode);

    friend bool operator==(const VisibilityList &, const VisibilityList &) = default;
};

} // namespace yorbi
