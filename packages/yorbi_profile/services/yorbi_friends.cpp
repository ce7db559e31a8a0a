/*
 * A process-wide singleton whose refresh coroutine only counts each call and finishes at once,
 * ignoring force.
 */
#include "yorbi_profile/services/yorbi_friends.h"

namespace yorbi {

YorbiFriends &YorbiFriends::instance()
{
    static YorbiFriends friends;
    return friends;
}

QCoro::Task<> YorbiFriends::refresh(bool force)
{
    Q_UNUSED(force);
    ++m_refreshCalls;
    co_return;
}

} // namespace yorbi
