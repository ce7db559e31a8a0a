/*
 * Shared inline constants holding the company name, product name and version text.
 */
#pragma once

#include <QString>

namespace yorbi::host {

inline const QString companyName = QStringLiteral("Yorbi");
inline const QString productName = QStringLiteral("Yorbi Contacts");
inline const QString productVersion = QStringLiteral("0.1.0+1");

} // namespace yorbi::host
