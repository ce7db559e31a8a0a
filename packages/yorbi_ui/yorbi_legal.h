#pragma once

#include <QUrl>
#include <qcoro/qcorotask.h>

class QWidget;

namespace yorbi {

class YorbiLegal
{
public:
    // Opens the web page in the browser; when nothing took it and `context` is still there,
    // the banner says "Could not open " and the address. Never throws.
    static QCoro::Task<> open(QWidget *context, QUrl address);
};

} // namespace yorbi
