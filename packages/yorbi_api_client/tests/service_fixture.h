#pragma once

#include "yorbi_api_client/services/api_client.h"
#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"
#include "yorbi_api_client/services/shared_http_io.h"

#include "platform/memory_preferences_store.h"
#include "tests/support/async.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_service.h"

#include <gtest/gtest.h>

namespace yorbi::test {

// The fake service on loopback, the fake clock and an in-memory preferences store, with the
// service origin pointed at the fake service.
class ServiceFixture : public ::testing::Test
{
protected:
    ServiceFixture()
    {
        ServiceOrigin::setForTesting(service.origin());
        platform::PreferencesStore::setInstanceForTesting(&preferences);
    }
    ~ServiceFixture() override
    {
        platform::PreferencesStore::setInstanceForTesting(nullptr);
        ServiceOrigin::setForTesting({});
    }

    ApiClient api(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return ApiClient(SharedHttp::client(), ServiceOrigin::baseUrl(), timeout);
    }

    // Runs the event loop until the next timer is due in exactly `ms`.
    bool nextTimerIn(qint64 ms) { return processUntil([&] { return clock.msUntilNext() == ms; }); }
    bool received(qsizetype count) { return processUntil([&] { return service.requests().size() >= count; }); }
    // Milliseconds from `start` to each request to `path`, in arrival order.
    QList<qint64> offsetsOf(const QByteArray &method, const QString &path, const QDateTime &start) const
    {
        QList<qint64> offsets;
        for (const RecordedRequest &request : service.requestsTo(method, path))
            offsets.append(start.msecsTo(request.at));
        return offsets;
    }

    FakeClock clock;
    FakeService service;
    platform::MemoryPreferencesStore preferences;
};

} // namespace yorbi::test
