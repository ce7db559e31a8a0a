#pragma once

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace yorbi {

// The pending result of work started once and awaited by any number of callers. Every caller
// gets a copy of the value, or the same exception rethrown. (A QCoro::Task can be awaited once.)
template<typename T>
class SharedResult
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State
    {
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;

        void finish()
        {
            done = true;
            auto resuming = std::move(waiters);
            waiters.clear();
            for (auto handle : resuming)
                handle.resume();
        }
    };

public:
    SharedResult() = default;

    // Starts awaiting `task` at once; the result is shared by every later co_await.
    static SharedResult fromTask(QCoro::Task<T> task)
    {
        SharedResult result;
        result.m_state = std::make_shared<State>();
        drive(result.m_state, std::move(task));
        return result;
    }

    template<typename U = T>
        requires(!std::is_void_v<U>)
    static SharedResult ready(U value)
    {
        SharedResult result;
        result.m_state = std::make_shared<State>();
        result.m_state->value.emplace(std::move(value));
        result.m_state->done = true;
        return result;
    }

    bool isValid() const { return bool(m_state); }
    bool isDone() const { return m_state && m_state->done; }
    bool failed() const { return isDone() && m_state->error; }
    // Same pending work, not merely an equal value.
    bool sameAs(const SharedResult &other) const { return m_state == other.m_state; }

    auto operator co_await() const
    {
        struct Awaiter
        {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            T await_resume() const
            {
                if (state->error)
                    std::rethrow_exception(state->error);
                if constexpr (!std::is_void_v<T>)
                    return *state->value;
            }
        };
        return Awaiter{m_state};
    }

    // A fresh task for callers that want one, such as QCoro::waitFor or a Task-returning API.
    QCoro::Task<T> task() const
    {
        const SharedResult self = *this;
        co_return co_await self;
    }

private:
    static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                state->value.emplace();
            } else {
                state->value.emplace(co_await task);
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        state->finish();
    }

    std::shared_ptr<State> m_state;
};

} // namespace yorbi
