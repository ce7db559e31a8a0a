/*
 * Keeps secrets in the desktop keychain through QtKeychain jobs, with an in-memory store as the
 * fallback for the rest of the run. useKeychain() settles m_keychain at the first operation by
 * asking m_serviceRunning; keepInMemory() turns it false for good, logging and emitting
 * secretsNotRemembered() once. Each operation runs one job, maps its error code, and when the
 * backend is unavailable repeats the same operation on m_thisRun.
 */
#include "platform/secure_store_keychain.h"

#include "core/debug_log.h"

#include <memory>
#include <qt6keychain/keychain.h>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
// Defined only on Unix desktops other than macOS and Android, where the Secret Service is looked
// up on the session D-Bus.
#define YORBI_SECRET_SERVICE_ON_DBUS 1
#endif

namespace yorbi::platform {

namespace {

struct JobDeleter
{
    // Jobs are freed through deleteLater(), so their destruction waits for the event loop instead
    // of happening where the owning pointer goes out of scope.
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template<typename JobType>
std::unique_ptr<JobType, JobDeleter> makeJob(const QString &service, const QString &key)
{
    std::unique_ptr<JobType, JobDeleter> job(new JobType(service));
    // The unique_ptr owns the job; it must outlive finished so its error and data can still be
    // read.
    job->setAutoDelete(false);
    // A plain-text settings file is never an acceptable place for a secret.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job and completes when it has finished.
QCoro::Task<> run(QKeychain::Job *job)
{
    // Created before start() so the wait on finished is set up before the job runs.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
}

SecureStoreError failure(const QKeychain::Job &job)
{
    // For example, an empty error string with error code 5 gives "the keychain failed (5)".
    return SecureStoreError(job.errorString().isEmpty() ? QStringLiteral("the keychain failed (%1)").arg(int(job.error()))
                                                        : job.errorString());
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service, std::function<bool()> serviceRunning)
    : m_service(std::move(service)), m_serviceRunning(serviceRunning ? std::move(serviceRunning) : &secretServiceRunning)
{
}

bool KeychainSecureStore::secretServiceRunning()
{
#ifdef YORBI_SECRET_SERVICE_ON_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
    // A failed bus query counts as no service running.
    return owned.isValid() && owned.value();
#else
    // On other platforms the keychain is always tried.
    return true;
#endif
}

bool KeychainSecureStore::remembersSecrets() const
{
    // Before the first operation nothing is decided, and the store reports that it remembers.
    return m_keychain.value_or(true);
}

bool KeychainSecureStore::useKeychain()
{
    if (!m_keychain) {
        // Set before the check so m_keychain ends true when the service runs; keepInMemory() then
        // turns it false otherwise.
        m_keychain = true;
        if (!m_serviceRunning())
            keepInMemory(QStringLiteral("no Secret Service is running"));
    }
    return *m_keychain;
}

void KeychainSecureStore::keepInMemory(const QString &reason)
{
    // Only the first switch logs and emits; later calls end here.
    if (m_keychain == false)
        return;
    m_keychain = false;
    logFailure(QStringLiteral("secure store"), reason + QStringLiteral("; secrets are kept for this run only"));
    Q_EMIT secretsNotRemembered();
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    if (useKeychain()) {
        auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
        co_await run(job.get());
        // NoError gives the text, EntryNotFound reads as nothing, NoBackendAvailable switches to
        // memory and reads m_thisRun, and any other error throws.
        switch (job->error()) {
        case QKeychain::NoError:
            co_return job->textData();
        case QKeychain::EntryNotFound:
            co_return std::nullopt;
        case QKeychain::NoBackendAvailable:
            keepInMemory(job->errorString());
            break;
        default:
            throw failure(*job);
        }
    }
    // Reached once memory mode was chosen, earlier or by this call; m_thisRun holds only what this
    // run wrote to it.
    co_return co_await m_thisRun.read(key);
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    if (useKeychain()) {
        auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
        job->setTextData(value);
        co_await run(job.get());
        if (job->error() == QKeychain::NoError)
            co_return;
        if (job->error() != QKeychain::NoBackendAvailable)
            throw failure(*job);
        // After the backend is lost, the value goes to memory so it is still kept for this run.
        keepInMemory(job->errorString());
    }
    co_await m_thisRun.write(key, value);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    if (useKeychain()) {
        auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
        co_await run(job.get());
        // A missing entry counts as success, as the header requires.
        if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
            co_return;
        if (job->error() != QKeychain::NoBackendAvailable)
            throw failure(*job);
        keepInMemory(job->errorString());
    }
    co_await m_thisRun.remove(key);
}

} // namespace yorbi::platform
