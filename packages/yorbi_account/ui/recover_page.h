#pragma once

#include <QWidget>

namespace yorbi {

class YorbiAccount;

// The recovery page for a forgotten password. For now it only says that recovery comes later.
class RecoverPage : public QWidget
{
    Q_OBJECT
public:
    RecoverPage(YorbiAccount *account, const QString &loginNumber, const QString &loginHandle, QWidget *parent = nullptr);
};

} // namespace yorbi
