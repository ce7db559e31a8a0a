#include "yorbi_device/services/shared_frequency.h"

namespace yorbi {

QCoro::Task<QList<UseCounts>> SharedFrequency::others()
{
    // Only a phone's apps share counts, over the named channel "brackenfold/shared_frequency";
    // the desktop is no phone, so the channel is never asked.
    co_return QList<UseCounts>();
}

UseCounts SharedFrequency::merge(const UseCounts &base, const QList<UseCounts> &shared)
{
    UseCounts merged = base;
    for (const UseCounts &counts : shared) {
        for (const QString &id : counts.ids()) {
            const qint64 count = counts.value(id);
            if (count > merged.value(id))
                merged.insert(id, count);
        }
    }
    return merged;
}

} // namespace yorbi
