#pragma once

#include "platform/memory_preferences_store.h"
#include "platform/memory_secure_store.h"
#include "tests/support/fake_clock.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace yorbi::test {

// Collects the debug lines written while it lives.
class DebugLines
{
public:
    DebugLines();
    ~DebugLines();
    const QStringList &lines() const { return m_lines; }
    bool any(const QString &start) const;

private:
    QStringList m_lines;
    QtMessageHandler m_previous;
};

// Preferences and secrets in memory and a fake clock, for every test of the account.
class AccountStoresTest : public ::testing::Test
{
protected:
    AccountStoresTest();
    ~AccountStoresTest() override;

    // Processes events and moves the fake clock on until `done` holds.
    bool advanceUntil(const std::function<bool()> &done, qint64 stepMs = 500);

    platform::MemoryPreferencesStore prefs;
    platform::MemorySecureStore secrets;
    FakeClock clock;
    DebugLines debug;
};

} // namespace yorbi::test
