#pragma once

#include <qcoro/qcorotask.h>

namespace yorbi {

class ContactsCache;

// Merges the contact-use counts that the family's other applications share into the cache's
// counts; nothing changes while none are shared. Failures reach the caller.
QCoro::Task<> mergeSharedUseCounts(ContactsCache &cache);

} // namespace yorbi
