#pragma once

#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/account_pages.h"
#include "yorbi_api_client/services/api_exception.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

namespace yorbi {

// Asks whether to register this device to the account being logged in to; true only on yes.
QCoro::Task<bool> askToTakeOver(QWidget *context);
// The refusal a page shows when the user keeps the device with the other account.
ApiException takeOverDeclined();

// Runs `attempt` without taking over; when the service answers that this device is registered
// to another member and `context` is still shown, asks once and, on yes, runs it again taking
// the device over. Every other failure reaches the caller unchanged.
template<typename T>
QCoro::Task<T> signInTakingOver(QPointer<QWidget> context, std::function<QCoro::Task<T>(bool takeOver)> attempt)
{
    try {
        co_return co_await attempt(false);
    } catch (const std::exception &error) {
        if (!YorbiAccount::isDeviceTaken(error) || !isShown(context))
            throw;
    }
    if (!co_await askToTakeOver(context))
        throw takeOverDeclined();
    co_return co_await attempt(true);
}

} // namespace yorbi
