#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace yorbi {

// The menu sheet for one number: call it or text it. Ends when the sheet closes.
QCoro::Task<> showPhoneNumberMenu(QWidget *context, QString number, std::optional<QString> name = std::nullopt);

} // namespace yorbi
