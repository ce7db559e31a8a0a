/*
 * A route builds its content on install, wraps it in a frame through createFrame and lays it over
 * the navigator's rect. The result is held in a Completion shared between the route and every
 * awaiting task, so it outlives the route; finish queues the completion, which resumes every
 * waiting coroutine.
 */
#include "toolkit/route.h"

#include "toolkit/navigator.h"

#include <QCoreApplication>
#include <QWidget>

#include <coroutine>
#include <vector>

namespace yorbi::toolkit {

struct Route::Completion
{
    bool done = false;
    QVariant value;
    std::vector<std::coroutine_handle<>> waiters;

    void complete(const QVariant &result)
    {
        done = true;
        value = result;
        // The waiters are moved out before resuming, so code run by a resumed coroutine cannot
        // touch the vector being iterated.
        auto resuming = std::move(waiters);
        waiters.clear();
        for (auto handle : resuming)
            handle.resume();
    }

    auto operator co_await()
    {
        struct Awaiter
        {
            Completion *state;
            // Once done, later awaits return the stored value at once without suspending.
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            QVariant await_resume() const { return state->value; }
        };
        return Awaiter{this};
    }
};

// The shared_ptr is taken by value, so the coroutine frame keeps the state alive after the route
// is deleted.
QCoro::Task<QVariant> Route::awaitCompletion(std::shared_ptr<Completion> state)
{
    co_return co_await *state;
}

Route::Route(Builder builder, RouteSettings settings)
    : m_builder(std::move(builder))
    , m_settings(std::move(settings))
    , m_completion(std::make_shared<Completion>())
{
}

Route::~Route()
{
    if (m_frame)
        m_frame->deleteLater();
}

QCoro::Task<QVariant> Route::completion() const
{
    return awaitCompletion(m_completion);
}

Navigator *Route::navigator() const
{
    return m_navigator;
}

bool Route::isActive() const
{
    return m_navigator && !m_finished;
}

bool Route::isCompleted() const
{
    return m_completion->done;
}

void Route::install(Navigator *navigator)
{
    m_navigator = navigator;
    QWidget *content = m_builder ? m_builder() : nullptr;
    // A missing builder, or one that returns null, gives an empty widget, so a frame always
    // exists.
    if (!content)
        content = new QWidget;
    m_content = content;
    m_frame = createFrame(content, navigator);
    // Whatever createFrame did, the frame ends up a child of the navigator.
    if (m_frame->parentWidget() != navigator)
        m_frame->setParent(navigator);
    relayout();
}

void Route::layoutFrame(const QRect &area)
{
    m_frame->setGeometry(area);
}

void Route::relayout()
{
    if (m_frame && m_navigator)
        layoutFrame(m_navigator->rect());
}

void Route::finish(const QVariant &result)
{
    // Set at once, so isActive turns false before the queued completion runs.
    m_finished = true;
    if (m_frame) {
        m_frame->hide();
        // The pop may come from a button inside the frame; delete it once that handler returned.
        m_frame->deleteLater();
    }
    // Awaiting callers resume from the event loop, after the navigator has finished this change.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [state = m_completion, result] { state->complete(result); },
        Qt::QueuedConnection);
}

} // namespace yorbi::toolkit
