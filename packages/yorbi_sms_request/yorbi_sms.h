#pragma once

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

namespace yorbi {

// Opens the desktop's texting program on a number.
class YorbiSms
{
public:
    YorbiSms() = delete;

    // "sms:" + the number, with "?body=" + the URI-encoded body only when the body is not empty.
    static QUrl uri(const QString &number, const QString &body = {});
    // Whether a program took the link; any failure is logged and answered false.
    static QCoro::Task<bool> compose(QString number, QString body = {});
};

} // namespace yorbi
