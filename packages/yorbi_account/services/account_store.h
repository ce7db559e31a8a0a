#pragma once

#include "core/shared_result.h"
#include "yorbi_account/services/device_account.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace yorbi {

// Where this device's sign-in record stays between runs: the ids in the preferences store, the
// token and key in the secure store. Nothing fails towards the caller: failures are logged and
// read as nothing stored. Writes and clears run one after the other, in the order they were
// asked, so a clear still busy with the secure store never deletes what a later write stored.
class AccountStore
{
public:
    // The longest any one secure-store step may take; a store that hangs reads as missing.
    static constexpr std::chrono::milliseconds secureLimit{3000};

    QCoro::Task<std::optional<DeviceAccount>> read();
    QCoro::Task<> write(DeviceAccount account);
    QCoro::Task<> clear();

private:
    QCoro::Task<> writeAfter(SharedResult<void> before, DeviceAccount account);
    QCoro::Task<> clearAfter(SharedResult<void> before);
    // Starts `step` as the next in line and gives it.
    SharedResult<void> inTurn(QCoro::Task<> step);

    SharedResult<void> m_last;
};

} // namespace yorbi
