#pragma once

#include "yorbi_device/services/use_counts.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace yorbi {

// Use counts that the family's other applications on the same device share.
class SharedFrequency
{
public:
    // One count map per application that shared counts, none empty. Never fails.
    static QCoro::Task<QList<UseCounts>> others();
    // For each id the largest count of `base` and `shared`; new ids follow in the order met.
    static UseCounts merge(const UseCounts &base, const QList<UseCounts> &shared);
};

} // namespace yorbi
