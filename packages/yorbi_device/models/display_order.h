#pragma once

#include <QStringView>

#include <span>
#include <vector>

namespace yorbi {

// The positions of `names` in display order, as ContactEntry::compareForDisplay orders them;
// names that rank alike keep the order they are given in.
std::vector<quint32> displayOrder(std::span<const QStringView> names);

} // namespace yorbi
