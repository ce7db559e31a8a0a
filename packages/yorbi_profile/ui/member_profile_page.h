#pragma once

#include <QWidget>

namespace yorbi {

// The page of another member. What it shows of the member comes with the member profile issue;
// until then it names the member's user id.
class MemberProfilePage : public QWidget
{
    Q_OBJECT
public:
    explicit MemberProfilePage(qint64 userId, QWidget *parent = nullptr);

    qint64 userId() const { return m_userId; }

    // Sets the account screens' hooks that open a member's profile and the own profile.
    static void attach();

private:
    qint64 m_userId;
};

} // namespace yorbi
