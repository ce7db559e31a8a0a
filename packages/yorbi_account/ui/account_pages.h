#pragma once

#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace yorbi {

class YorbiAccount;

// Whether `page` still stands on its navigator's stack: a popped page lingers until deleted later.
bool isShown(const QWidget *page);

// Pushes the page that `build` makes onto the navigator showing `context`; the task gives the
// page's result, or nothing at once when no navigator shows the context.
QCoro::Task<QVariant> pushAccountPage(const QWidget *context, std::function<QWidget *()> build);

// The account screens' pages, each pushed with a bool result.
QCoro::Task<QVariant> openSignInPage(const QWidget *context, bool practice = false, YorbiAccount *account = nullptr);
QCoro::Task<QVariant> openSignUpPage(const QWidget *context, YorbiAccount *account = nullptr);

} // namespace yorbi
