#pragma once

#include "yorbi_contact_stores/services/contact_stores.h"

#include "platform/memory_preferences_store.h"
#include "platform/memory_secure_store.h"
#include "tests/support/debug_lines.h"
#include "tests/support/fake_account_endpoints.h"
#include "tests/support/fake_backup_endpoints.h"
#include "tests/support/fake_clock.h"
#include "tests/support/async.h"
#include "tests/support/fake_service.h"
#include "yorbi_device/services/contacts_cache.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace yorbi::test {

// Memory stores, the fake clock and the fake service with accounts and backups; the contacts
// cache reads whatever `nextRead` holds (nothing: the user cancelled the file dialog).
class StoresTest : public ::testing::Test
{
protected:
    StoresTest();
    ~StoresTest() override;

    // Signs in a new member; gives its user id.
    qint64 signIn(const QString &handle = QStringLiteral("sunny"));
    void signOut();
    // Runs the event loop, moving the fake clock on, until `task` completes (the client's retries wait on it).
    template<typename T>
    T run(QCoro::Task<T> &&task);
    // A backup of `contacts` made a minute after the one before; gives its id.
    qint64 addBackup(qint64 userId, const QList<Json> &contacts, bool automatic = false);
    // The member's backups, newest first.
    QList<FakeBackupEndpoints::Backup> backupsOf(qint64 userId) const;
    // The bodies sent to `method` `path`, oldest first.
    QList<Json> bodiesTo(const QByteArray &method, const QString &path) const;

    static RawContact raw(const QString &id, const QString &name, const QStringList &numbers);
    // A backup's contact object.
    static Json stored(const QString &id, const QString &name, const QStringList &numbers);

    platform::MemoryPreferencesStore prefs;
    platform::MemorySecureStore secrets;
    FakeClock clock;
    DebugLines debug;
    FakeService service;
    FakeAccountEndpoints accounts{service};
    FakeBackupEndpoints backups{service, accounts};
    bool originSet = pointAtService();
    ContactsCache cache;
    ContactStores stores{cache};

public:
    static inline std::optional<QList<RawContact>> nextRead;
    static inline int reads = 0;

private:
    bool pointAtService();
    void drive(const bool &done);
};

template<typename T>
T StoresTest::run(QCoro::Task<T> &&task)
{
    std::optional<detail::Stored<T>> result;
    std::exception_ptr error;
    bool done = false;
    detail::settle(std::move(task), &result, &error, &done);
    drive(done);
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace yorbi::test
