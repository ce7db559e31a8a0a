#pragma once

#include "core/json.h"

#include <QByteArray>

namespace yorbi {

// The same bytes as json::dump, written in one pass: the 10,000-contact upload body spends most of
// its time in the general serialiser otherwise.
QByteArray compactJson(const Json &value);

} // namespace yorbi
