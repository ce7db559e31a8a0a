#pragma once

#include <QString>

#include <optional>

namespace yorbi {

// The service's base URL: the build setting YORBI_SERVICE_ORIGIN, which tests point at the fake
// service. Plain http is accepted only for a loopback host.
class ServiceOrigin
{
public:
    // The origin without a trailing slash.
    static QString baseUrl();
    // The host name, as the error texts name the service.
    static QString host();
    // Points every client built afterwards at `origin`; an empty text restores the build setting.
    static void setForTesting(const QString &origin);

    // Why `origin` cannot be used, or nothing when it can.
    static std::optional<QString> problem(const QString &origin);
    // Throws a MessageError with the problem of `origin`, if any.
    static void check(const QString &origin);
};

} // namespace yorbi
