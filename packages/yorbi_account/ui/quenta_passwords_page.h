#pragma once

#include <QWidget>

namespace yorbi {

// The account's Quenta passwords. For now it only says that managing them comes later.
class QuentaPasswordsPage : public QWidget
{
    Q_OBJECT
public:
    explicit QuentaPasswordsPage(QWidget *parent = nullptr);
};

} // namespace yorbi
