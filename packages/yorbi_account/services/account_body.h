#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <string_view>

namespace yorbi::account_body {

// Puts `value` under `key`, untrimmed, only when it is filled (not blank after trimming).
void putFilled(Json &body, std::string_view key, const QString &value);

// Methods as values: a string literal handed to a call inside co_await trips the compiler.
inline const QByteArray methodGet = QByteArrayLiteral("GET");
inline const QByteArray methodPost = QByteArrayLiteral("POST");
inline const QByteArray methodPut = QByteArrayLiteral("PUT");
inline const QByteArray methodPatch = QByteArrayLiteral("PATCH");
inline const QByteArray methodDelete = QByteArrayLiteral("DELETE");

inline Json text(const QString &value)
{
    return json::toStd(value);
}

} // namespace yorbi::account_body
