#pragma once

#include "core/change_notifier.h"

#include <qcoro/qcorotask.h>

namespace yorbi {

// The member's Yorbi friends. Fetching the list from the service comes with the friends issue;
// until then a refresh is only counted.
class YorbiFriends : public ChangeNotifier
{
    Q_OBJECT
public:
    static YorbiFriends &instance();

    // Does nothing while signed out.
    QCoro::Task<> refresh(bool force = false);
    // The refreshes asked for in this run, signed in or not.
    int refreshCalls() const { return m_refreshCalls; }

private:
    YorbiFriends() = default;

    int m_refreshCalls = 0;
};

} // namespace yorbi
