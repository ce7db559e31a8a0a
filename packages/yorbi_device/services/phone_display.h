#pragma once

#include <QString>

namespace yorbi {

// The text to show for a number: numbers of the North American plan as "+1 (555) 123-4567",
// everything else trimmed and as typed.
QString displayPhone(const QString &number);

} // namespace yorbi
