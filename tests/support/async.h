#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace yorbi::test {

// Processes events until `done` holds or `realMs` of wall time passed; answers `done()`.
inline bool processUntil(const std::function<bool()> &done, int realMs = 10000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < realMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

namespace detail {
template<typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template<typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<Stored<T>> *result, std::exception_ptr *error, bool *done)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            result->emplace();
        } else {
            result->emplace(co_await task);
        }
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}
} // namespace detail

// Runs the event loop until `task` completes and gives its result, rethrowing its error.
// (QCoro::waitFor would hang on a task that throws.)
template<typename T>
T await(QCoro::Task<T> &&task, int realMs = 10000)
{
    std::optional<detail::Stored<T>> result;
    std::exception_ptr error;
    bool done = false;
    detail::settle(std::move(task), &result, &error, &done);
    if (!processUntil([&] { return done; }, realMs))
        throw std::runtime_error("test::await: the task did not complete in time");
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace yorbi::test
