#pragma once

#include <functional>

namespace yorbi {

namespace toolkit {
class Navigator;
}

// The app-wide status pills of appearing offline.
class AppearOfflinePills
{
public:
    // Opens the member's own profile on the navigator; set once by the application's entry.
    // The "appear offline to everyone" pill has no settings action while it is unset.
    using OpenOwnProfile = std::function<void(toolkit::Navigator *navigator)>;
    static inline OpenOwnProfile openOwnProfile;
};

} // namespace yorbi
