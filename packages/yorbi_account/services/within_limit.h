#pragma once

#include "core/message_error.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace yorbi {

// The limit of withinLimit passed before the work answered.
class TimeLimitError : public MessageError
{
public:
    explicit TimeLimitError(std::chrono::milliseconds limit)
        : MessageError(QStringLiteral("no answer within %1 s").arg(double(limit.count()) / 1000.0)) {}
};

namespace detail {

template<typename T>
struct LimitRace
{
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
    std::exception_ptr error;
    bool settled = false;
    bool timedOut = false;
    std::coroutine_handle<> waiter;

    void settle()
    {
        if (settled)
            return;
        settled = true;
        if (waiter)
            std::exchange(waiter, {}).resume();
    }
};

template<typename T>
QCoro::Task<> finishRace(std::shared_ptr<LimitRace<T>> race, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            race->value.emplace();
        } else {
            race->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        race->error = std::current_exception();
    }
    race->settle();
}

} // namespace detail

// The result of `task`, or TimeLimitError when `limit` passes first on the process clock. Work
// that runs out of time is left to finish on its own; its late result is dropped.
template<typename T>
QCoro::Task<T> withinLimit(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<detail::LimitRace<T>>();
    detail::finishRace(race, std::move(task));
    if (!race->settled) {
        platform::Timer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &platform::Timer::timeout, [race] {
            // Resumed from the event loop, not from inside the timer's own signal.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [race] {
                if (!race->settled) {
                    race->timedOut = true;
                    race->settle();
                }
            }, Qt::QueuedConnection);
        });
        timer.start(limit);
        struct Awaiter
        {
            detail::LimitRace<T> *race;
            bool await_ready() const noexcept { return race->settled; }
            void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
            void await_resume() const noexcept {}
        };
        co_await Awaiter{race.get()};
    }
    if (race->timedOut)
        throw TimeLimitError(limit);
    if (race->error)
        std::rethrow_exception(race->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*race->value);
}

} // namespace yorbi
