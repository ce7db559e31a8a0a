#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace yorbi {

// Hands the number to the desktop's texting program and tells the screen of `context`, while it
// is still shown, when no program took it.
QCoro::Task<> sendText(QWidget *context, QString number);

} // namespace yorbi
