#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi {

// The secure store's value under `key`, or nothing when it is missing, blank, "undefined" or
// "null"; a failing store is logged and reads as nothing.
QCoro::Task<std::optional<QString>> secureText(QString key);

// Stores `value` under `key`; a failure is logged and passed on.
QCoro::Task<> secureWrite(QString key, QString value);

} // namespace yorbi
