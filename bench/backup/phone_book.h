// The 10,000-contact phone book both backup benchmarks start from.
#pragma once

#include "yorbi_device/models/contact_entry.h"

#include <QByteArray>
#include <QList>

namespace yorbi::bench {

inline constexpr int contactCount = 10000;

QList<ContactEntry> phoneBook();

// The JSON text an upload of these entries sends.
QByteArray uploadBody(const QList<ContactEntry> &entries);

} // namespace yorbi::bench
