#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace yorbi {

// The random identity of this installation, sent with every request and every sign-in.
class DeviceId
{
public:
    // 16 lower-case hexadecimal digits; empty until load() has run.
    static const QString &id();
    // The platform's name, set once by the application's entry; sent by sign-in and sign-up when set.
    static QString platform;

    // The device id: the stored one, or a new one that is stored. When the preferences store
    // cannot keep it, the new id lasts for this run only.
    static QCoro::Task<QString> load();
    static QString generate();
    // Nothing to load on this platform: the server key is the device id.
    static QCoro::Task<> loadServerKey();
    // The key the service knows this installation by; empty before load().
    static QString serverKey() { return id(); }

    static inline const QString storeKey = QStringLiteral("device_id");
};

} // namespace yorbi
