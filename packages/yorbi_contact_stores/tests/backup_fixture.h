#pragma once

#include "platform/memory_preferences_store.h"
#include "platform/memory_secure_store.h"
#include "tests/support/fake_account_endpoints.h"
#include "tests/support/fake_backup_endpoints.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_service.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_api_client/services/service_origin.h"

#include <gtest/gtest.h>

namespace yorbi::test {

// Preferences and secrets in memory, a fake clock, and the fake service with its account and
// backup endpoints, which every client built afterwards talks to.
class BackupServiceTest : public ::testing::Test
{
protected:
    BackupServiceTest()
    {
        platform::PreferencesStore::setInstanceForTesting(&prefs);
        platform::SecureStore::setInstanceForTesting(&secrets);
        ServiceOrigin::setForTesting(service.origin());
        DeviceId::platform = QStringLiteral("linux");
    }
    ~BackupServiceTest() override
    {
        ServiceOrigin::setForTesting(QString());
        platform::SecureStore::setInstanceForTesting(nullptr);
        platform::PreferencesStore::setInstanceForTesting(nullptr);
    }

    // A device of a new account signed in on the service; gives its device token.
    QString signedInToken(const QString &handle, qint64 *userId = nullptr)
    {
        const qint64 id = accounts.addAccount(handle, QStringLiteral("long enough"));
        if (userId)
            *userId = id;
        const QString token = QStringLiteral("token-") + QString::number(id);
        accounts.devices().append(FakeAccountEndpoints::Device{id, id, QStringLiteral("android-") + handle, QStringLiteral("linux"), token});
        return token;
    }

    platform::MemoryPreferencesStore prefs;
    platform::MemorySecureStore secrets;
    FakeClock clock;
    FakeService service;
    FakeAccountEndpoints accounts{service};
    FakeBackupEndpoints backups{service, accounts};
};

} // namespace yorbi::test
