#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi {

// The Google provider's token source; the desktop has none.
class GoogleToken
{
public:
    static QCoro::Task<std::optional<QString>> get() { co_return std::nullopt; }
    static void forget() {}
};

} // namespace yorbi
