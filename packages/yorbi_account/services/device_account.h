#pragma once

#include <QString>

namespace yorbi {

// This device's sign-in record: what every sign-in call gives and what stays between runs.
struct DeviceAccount
{
    qint64 userId = 0;
    qint64 deviceId = 0;
    // The bearer token of every account call; empty when none.
    QString deviceToken;
    // The account key for key sign-in (64 characters); empty until fetched.
    QString userKey;

    DeviceAccount withUserKey(const QString &key) const { return {userId, deviceId, deviceToken, key}; }

    friend bool operator==(const DeviceAccount &, const DeviceAccount &) = default;
};

} // namespace yorbi
