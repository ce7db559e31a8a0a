#pragma once

#include <QWidget>

namespace yorbi {

class YorbiAccount;

// The sign-up page. For now it only says that signing up comes in a later version.
class SignUpPage : public QWidget
{
    Q_OBJECT
public:
    explicit SignUpPage(YorbiAccount *account = nullptr, QWidget *parent = nullptr);
};

} // namespace yorbi
