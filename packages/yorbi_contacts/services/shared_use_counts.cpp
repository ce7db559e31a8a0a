/*
 * Awaits the use counts that other applications share and, when any arrive, replaces the cache's
 * frequency with their merge into its current counts.
 */
#include "yorbi_contacts/services/shared_use_counts.h"

#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_device/services/shared_frequency.h"

namespace yorbi {

QCoro::Task<> mergeSharedUseCounts(ContactsCache &cache)
{
    const QList<UseCounts> shared = co_await SharedFrequency::others();
    if (!shared.isEmpty())
        cache.setFrequency(SharedFrequency::merge(cache.frequency(), shared));
}

} // namespace yorbi
