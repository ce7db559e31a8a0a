#pragma once

#include "yorbi_account/services/device_account.h"

#include "platform/memory_preferences_store.h"
#include "platform/memory_secure_store.h"
#include "tests/support/debug_lines.h"
#include "tests/support/fake_account_endpoints.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_service.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace yorbi::test {

// Preferences and secrets in memory and a fake clock, for every test of the account.
class AccountStoresTest : public ::testing::Test
{
protected:
    AccountStoresTest();
    ~AccountStoresTest() override;

    // Leaves the record in the stores as an earlier run would have.
    void storeRecord(const DeviceAccount &record);
    // Processes events and moves the fake clock on until `done` holds.
    bool advanceUntil(const std::function<bool()> &done, qint64 stepMs = 500);

    platform::MemoryPreferencesStore prefs;
    platform::MemorySecureStore secrets;
    FakeClock clock;
    DebugLines debug;
};

// The stores above and the fake service with its account endpoints, which every client built
// afterwards talks to.
class AccountServiceTest : public AccountStoresTest
{
protected:
    AccountServiceTest();

    // The bodies of the requests sent to `method` `path`, oldest first.
    QList<Json> bodiesTo(const QByteArray &method, const QString &path) const;

    FakeService service;
    FakeAccountEndpoints endpoints{service};
};

} // namespace yorbi::test
