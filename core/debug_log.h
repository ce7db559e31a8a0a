#pragma once

#include <QString>
#include <exception>

namespace yorbi {

// The text of any caught error: a MessageError's message, else what() of a std::exception.
QString errorText(const std::exception &error);
QString errorText(std::exception_ptr error);

// Writes one debug line "area: error". `area` is the bare area name, such as "contact stores".
void logFailure(const QString &area, const QString &error);
void logFailure(const QString &area, const std::exception &error);
void logFailure(const QString &area, std::exception_ptr error);

} // namespace yorbi
