/*
 * Builds the page of another member as an app bar titled "Member" above a label naming the
 * member's user id. It also fills the account screens' two static hooks. One hook pushes such a
 * page for a given id onto a navigator, and the other pushes the own profile page titled
 * "Profile". Each hook does nothing when it is given a null navigator.
 */
#include "yorbi_profile/ui/member_profile_page.h"

#include "yorbi_account/ui/appear_offline_ui.h"
#include "yorbi_account/ui/friend_requests_bar.h"
#include "yorbi_profile/ui/profile_page.h"
#include "yorbi_ui/yorbi_app_bar.h"

#include "toolkit/navigator.h"
#include "toolkit/page_route.h"

#include <QLabel>
#include <QVBoxLayout>

namespace yorbi {

MemberProfilePage::MemberProfilePage(qint64 userId, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new YorbiAppBar({.title = QStringLiteral("Member")}));
    // For user id 42 the label reads "Member 42"; its object name lets tests find it.
    auto *id = new QLabel(QStringLiteral("Member ") + QString::number(userId));
    id->setObjectName(QStringLiteral("memberUserId"));
    id->setContentsMargins(16, 16, 16, 16);
    column->addWidget(id);
    // The stretch keeps the bar and the label at the top.
    column->addStretch(1);
}

void MemberProfilePage::attach()
{
    FriendRequestsBar::openProfile = [](toolkit::Navigator *navigator, qint64 userId) {
        // The route factory captures userId by value, so each push builds a fresh page for that
        // id.
        if (navigator)
            navigator->push(std::make_unique<toolkit::PageRoute>([userId] { return new MemberProfilePage(userId); }));
    };
    AppearOfflinePills::openOwnProfile = [](toolkit::Navigator *navigator) {
        if (navigator)
            navigator->push(std::make_unique<toolkit::PageRoute>(
                [] { return new YorbiProfilePage(QStringLiteral("Profile")); }));
    };
}

} // namespace yorbi
