#pragma once

#include <QtGlobal>

#include <functional>

namespace yorbi {

namespace toolkit {
class Navigator;
}

// The bar of incoming friend requests above every page.
class FriendRequestsBar
{
public:
    // Opens the profile of the member with this user id on the navigator; set once by the
    // application's entry. While it is unset the bar shows no Profile button.
    using OpenProfile = std::function<void(toolkit::Navigator *navigator, qint64 userId)>;
    static inline OpenProfile openProfile;
};

} // namespace yorbi
