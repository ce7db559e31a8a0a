#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi {

// The device owner's name for filling in the sign-up form; the desktop does not know it.
class OwnerName
{
public:
    static QCoro::Task<std::optional<QString>> read() { co_return std::nullopt; }
};

} // namespace yorbi
