/*
 * Tests SharedResult, which lets several coroutines await the outcome of one task. valueAfter
 * counts its starts and waits on a signal before returning or throwing, and awaitInto records what
 * each waiter receives. The tests check that the task starts once, that every waiter and every
 * late waiter sees the same value or error, and that a ready result needs no event loop.
 */
#include "core/shared_result.h"

#include "core/message_error.h"
#include "tests/support/async.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

using namespace yorbi;

namespace {

// Emitting go resumes every coroutine suspended in valueAfter on this trigger.
class Trigger : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void go();
};

QCoro::Task<int> valueAfter(Trigger *trigger, int *starts, bool fail)
{
    // Counted before the first suspension, so starts shows how many times the shared task actually
    // began.
    ++*starts;
    co_await qCoro(trigger, &Trigger::go);
    if (fail)
        throw MessageError(QStringLiteral("broken"));
    co_return 42;
}

QCoro::Task<> awaitInto(SharedResult<int> shared, std::vector<QString> *seen)
{
    try {
        seen->push_back(QString::number(co_await shared));
    } catch (const MessageError &error) {
        seen->push_back(error.message());
    }
}

} // namespace

TEST(SharedResult, EveryWaiterGetsTheOneValue)
{
    Trigger trigger;
    int starts = 0;
    std::vector<QString> seen;
    auto shared = SharedResult<int>::fromTask(valueAfter(&trigger, &starts, false));
    awaitInto(shared, &seen);
    awaitInto(shared, &seen);
    // Both waiters stay suspended until go is emitted.
    EXPECT_TRUE(seen.empty());
    Q_EMIT trigger.go();
    // Gives any queued resumptions a chance to run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("42"), QStringLiteral("42")}));
    // Late callers get the stored value at once.
    awaitInto(shared, &seen);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(shared.isDone());
    EXPECT_FALSE(shared.failed());
}

TEST(SharedResult, EveryWaiterGetsTheOneError)
{
    Trigger trigger;
    int starts = 0;
    std::vector<QString> seen;
    auto shared = SharedResult<int>::fromTask(valueAfter(&trigger, &starts, true));
    awaitInto(shared, &seen);
    awaitInto(shared, &seen);
    Q_EMIT trigger.go();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("broken"), QStringLiteral("broken")}));
    EXPECT_TRUE(shared.failed());
    // The stored error is thrown again to anyone who awaits the task afterwards.
    EXPECT_THROW(test::await(shared.task()), MessageError);
}

TEST(SharedResult, ReadyResultNeedsNoEventLoop)
{
    auto shared = SharedResult<int>::ready(7);
    EXPECT_TRUE(shared.isDone());
    EXPECT_EQ(test::await(shared.task()), 7);
    EXPECT_FALSE(SharedResult<int>().isValid());
}

#include "shared_result_test.moc"
