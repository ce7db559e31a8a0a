#pragma once

#include <QString>

#include <optional>

namespace yorbi {

// Whether the application is in front, as the "X-App-In-Front" header tells the service.
class AppInFront
{
public:
    // Nothing before the GUI application exists.
    static std::optional<bool> now();
    // "1", "0", or nothing when now() is nothing.
    static std::optional<QString> flag();
};

} // namespace yorbi
