#pragma once

#include <QWidget>

namespace yorbi {

class YorbiAccount;

// The log-in page; in practice mode it checks the login details without logging in.
class SignInPage : public QWidget
{
    Q_OBJECT
public:
    explicit SignInPage(bool practice = false, YorbiAccount *account = nullptr, QWidget *parent = nullptr);
};

} // namespace yorbi
