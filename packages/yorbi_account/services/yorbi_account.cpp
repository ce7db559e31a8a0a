/*
 * Holds the single process-wide account and every path that changes it. At start, loadOnce
 * restores the record from the account store, installs the API client hooks, and either reports
 * the open or tries a key sign-in. Every sign-in and sign-up passes through adopt, which stores
 * the record, wipes kept data of a replaced account and tells listeners. Each setDevice bumps
 * m_deviceVersion, so background work such as fetchKey drops results meant for a record that has
 * gone. The hooks route refused tokens and suspensions back to recovery and notices here.
 */
#include "yorbi_account/services/yorbi_account.h"

#include "core/debug_log.h"
#include "platform/clock.h"
#include "platform/secure_store.h"
#include "yorbi_account/services/account_notices.h"
#include "yorbi_account/services/kept_json.h"
#include "yorbi_account/services/shared_sign_in.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"

#include <QWidget>

namespace yorbi {

namespace {

// Given to the account service's ApiClient at construction.
constexpr std::chrono::seconds accountTimeout{10};

// The key the service knows this installation by; the plain device id when there is none.
QString androidId()
{
    return DeviceId::serverKey().isEmpty() ? DeviceId::id() : DeviceId::serverKey();
}

const ApiException *asApiException(const std::exception &error)
{
    // Null when the error is not an ApiException, so the classifiers below simply answer no.
    return dynamic_cast<const ApiException *>(&error);
}

} // namespace

YorbiAccount &YorbiAccount::instance()
{
    // A function-local static, built on first call together with its service client.
    static YorbiAccount account;
    return account;
}

YorbiAccount::YorbiAccount()
    : m_service(ApiClient(SharedHttp::client(), ServiceOrigin::baseUrl(), accountTimeout))
{
}

bool YorbiAccount::signInRemembered() const
{
    return platform::SecureStore::instance().remembersSecrets();
}

void YorbiAccount::setDevice(std::optional<DeviceAccount> device)
{
    m_device = std::move(device);
    // Bumped even when the new record equals the old one, so any fetchKey in flight gives up after
    // any setDevice.
    ++m_deviceVersion;
}

SharedResult<void> YorbiAccount::load()
{
    // Only the first call starts loadOnce; later calls get the same shared result, finished or
    // not.
    if (!m_load.isValid())
        m_load = SharedResult<void>::fromTask(loadOnce());
    return m_load;
}

QCoro::Task<std::optional<DeviceAccount>> YorbiAccount::ensure()
{
    co_await load();
    // Set by loadOnce only when it starts a self sign-in, so this also waits for that before
    // reading m_device.
    if (m_selfSignIn.isValid())
        co_await m_selfSignIn;
    // A copy: QCoro moves out of a returned member.
    co_return std::optional<DeviceAccount>(m_device);
}

QCoro::Task<> YorbiAccount::loadOnce()
{
    co_await DeviceId::load();
    // The device id is loaded before any sign-in below, since each one sends androidId.
    setDevice(co_await m_store.read());
    // A record without a token still names the member.
    ApiClient::userId = m_device ? m_device->userId : 0;
    // Routes the client's unauthorized and suspended reports to tokenRefused and suspended on this
    // instance.
    ApiClient::unauthorizedHook = [this](const ApiException &error, const QString &token) { tokenRefused(error, token); };
    ApiClient::suspendedHook = [this](const ApiException &error) { suspended(error); };
    startAccountServices();
    notifyListeners();
    // A record with a token is used as it is; one with ids but no token falls through to the self
    // sign-in with its stored key.
    if (signedIn()) {
        if (!m_device->userKey.isEmpty())
            SharedSignIn::publish(m_device->userId, m_device->userKey);
        else
            fetchKey();
        reportOpened();
        co_return;
    }
    // Stored in m_selfSignIn before awaiting, so ensure calls made meanwhile wait for it too.
    m_selfSignIn = SharedResult<void>::fromTask(signInByItself(m_device));
    co_await m_selfSignIn;
    // Listeners are told a second time after the self sign-in, even when it found nothing.
    notifyListeners();
}

void YorbiAccount::startAccountServices()
{
    // The device keys, the blocked members and the login practice start here, in that order,
    // once they exist; each follows the account through changed().
}

QCoro::Task<> YorbiAccount::signInByItself(std::optional<DeviceAccount> record)
{
    // Only a record with a positive id and a stored key can sign in by itself; for example, userId
    // 0 with a key skips straight to the shared slot.
    if (record && record->userId > 0 && !record->userKey.isEmpty()) {
        try {
            co_await keySignIn(record->userId, record->userKey);
            co_return;
        } catch (const ApiException &error) {
            logFailure(QStringLiteral("account key"), error.detail());
            // An owner log-out is kept for ownerRefusal and stops here; any other failure falls
            // through to the shared slot.
            if (ownerRefused(error)) {
                m_ownerRefusal = error.detail();
                co_return;
            }
        } catch (const std::exception &error) {
            logFailure(QStringLiteral("account key"), error);
        }
    }
    // The slot shared with the family's other applications has nothing on the desktop.
    co_await SharedSignIn::find();
}

bool YorbiAccount::ownerRefused(const ApiException &error)
{
    // Sets m_loggedOutByOwner as a side effect; adopt clears it again.
    if (!error.ownerLoggedOut)
        return false;
    m_loggedOutByOwner = true;
    return true;
}

QCoro::Task<DeviceAccount> YorbiAccount::signIn(QString loginHandle, QString loginNumber, QString password, bool takeOver,
                                                QStringList morePasswords)
{
    DeviceAccount record = co_await m_service.signIn(androidId(), loginHandle, loginNumber, morePasswords, password,
                                                     DeviceId::platform, takeOver);
    co_return co_await adopt(std::move(record), true);
}

QCoro::Task<DeviceAccount> YorbiAccount::keySignIn(qint64 userId, QString userKey)
{
    // The key is trimmed and lower-cased before sending, so " ABC " is sent as "abc".
    DeviceAccount record = co_await m_service.keySignIn(androidId(), DeviceId::platform, userId, userKey.trimmed().toLower());
    co_return co_await adopt(std::move(record));
}

QCoro::Task<DeviceAccount> YorbiAccount::signUp(QString email, QString nickname, QString password, QString phone, QString publicHandle)
{
    DeviceAccount record = co_await m_service.registerAccount(androidId(), email, password, phone, DeviceId::platform, publicHandle);
    // Adopted first so that the nickname is set with the new token.
    record = co_await adopt(std::move(record), true);
    co_await nameNewAccount(record.deviceToken, nickname);
    co_return record;
}

QCoro::Task<DeviceAccount> YorbiAccount::socialSignIn(QString provider, bool takeOver, QString token)
{
    const SocialSignUpDetails noSignUp;
    // Default details: this call only signs in and asks for no new account.
    DeviceAccount record = co_await m_service.socialSignIn(androidId(), DeviceId::platform, provider, token, noSignUp, takeOver);
    co_return co_await adopt(std::move(record));
}

QCoro::Task<DeviceAccount> YorbiAccount::socialSignUp(QString email, QString nickname, QString password, QString phone,
                                                      QString provider, QString publicHandle, QString token)
{
    const SocialSignUpDetails details{email, password, phone, publicHandle};
    DeviceAccount record = co_await m_service.socialSignIn(androidId(), DeviceId::platform, provider, token, details);
    // Counts as a password sign-in only when the sign-up set a password.
    record = co_await adopt(std::move(record), !password.isEmpty());
    co_await nameNewAccount(record.deviceToken, nickname);
    co_return record;
}

QCoro::Task<> YorbiAccount::nameNewAccount(QString deviceToken, QString nickname)
{
    // A blank nickname is not sent; any other nickname is sent trimmed.
    if (nickname.trimmed().isEmpty())
        co_return;
    const Json changes = {{"public_nickname", json::toStd(nickname.trimmed())}};
    try {
        co_await m_service.updateUser(deviceToken, changes);
    } catch (...) {
        // The account exists; the name can still be set on the profile page.
    }
}

QCoro::Task<DeviceAccount> YorbiAccount::adopt(DeviceAccount record, bool byPassword)
{
    // Stored before m_device changes; the store logs its own failures rather than throwing.
    co_await m_store.write(record);
    if (byPassword)
        ++m_passwordSignIns;
    // Read before setDevice replaces it: switching from user 5 to user 7 wipes what was kept for
    // 5, while adopting 5 again keeps it.
    if (m_device && m_device->userId > 0 && m_device->userId != record.userId)
        KeptJson::forgetAccount(m_device->userId);
    setDevice(record);
    m_ownerRefusal.reset();
    m_loggedOutByOwner = false;
    ApiClient::userId = record.userId;
    notifyListeners();
    // Shown at most once per run, and only when the secure store keeps secrets for this run only.
    tellIfNotRemembered();
    if (!record.userKey.isEmpty())
        SharedSignIn::publish(record.userId, record.userKey);
    else
        fetchKey();
    co_return record;
}

void YorbiAccount::tellIfNotRemembered()
{
    if (m_toldNotRemembered || signInRemembered())
        return;
    m_toldNotRemembered = true;
    AccountNotices::signInNotRemembered();
}

QCoro::Task<> YorbiAccount::fetchKey()
{
    if (!signedIn())
        co_return;
    // The version before the call; any setDevice during either await makes the result stale, and
    // it is dropped.
    const quint64 version = m_deviceVersion;
    try {
        const QString key = co_await m_service.accountKey(m_device->deviceToken);
        if (version != m_deviceVersion)
            co_return;
        // Built from the current m_device, which the unchanged version shows is the record the key
        // was asked for.
        const DeviceAccount withKey = m_device->withUserKey(key);
        co_await m_store.write(withKey);
        // A log-out or another sign-in while the key was stored must not be undone here.
        if (version != m_deviceVersion)
            co_return;
        setDevice(withKey);
        notifyListeners();
        SharedSignIn::publish(withKey.userId, withKey.userKey);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("account key"), error);
    }
}

QCoro::Task<> YorbiAccount::reportOpened()
{
    if (!signedIn())
        co_return;
    try {
        co_await m_service.reportOpened(m_device->deviceToken);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("app opened"), error);
    }
}

QCoro::Task<std::optional<QString>> YorbiAccount::practiceLogin(QString loginHandle, QString loginNumber, QString password)
{
    co_return co_await m_service.practiceLogin(token(), loginHandle, loginNumber, password);
}

QCoro::Task<> YorbiAccount::logOut(bool forget, bool tellServer)
{
    // Taken before the record is dropped, since token() reads m_device.
    const QString serverToken = tellServer ? token() : QString();
    const std::optional<qint64> userId = m_device ? std::optional<qint64>(m_device->userId) : std::nullopt;
    if (forget)
        SharedSignIn::clear(userId);
    // Dropped before the store clear and the server call, so listeners see the signed-out state at
    // once.
    setDevice(std::nullopt);
    m_ownerRefusal.reset();
    notifyListeners();
    // Kept JSON for the account is wiped on every log-out, whatever `forget` says.
    if (userId)
        KeptJson::forgetAccount(*userId);
    co_await m_store.clear();
    if (!serverToken.isEmpty()) {
        try {
            co_await m_service.logout(serverToken);
        } catch (const std::exception &error) {
            logFailure(QStringLiteral("log out"), error);
        }
    }
    // Only now, so the log-out request still names the member; an account adopted meanwhile keeps its id.
    if (!m_device)
        ApiClient::userId = 0;
}

QCoro::Task<> YorbiAccount::deleteAccount(std::optional<QString> password)
{
    try {
        co_await m_service.deleteAccount(token(), password);
    } catch (const ApiException &error) {
        // A 401 still leads on to the log-out below; any other error reaches the caller with the
        // account kept.
        if (error.status != 401)
            throw;
    }
    // Clears the shared slot too, and sends no logout call to the service.
    co_await logOut(true, false);
}

QCoro::Task<bool> YorbiAccount::hasPasswords()
{
    co_return co_await m_service.hasPasswords(token());
}

SharedResult<void> YorbiAccount::recoverFromBadToken()
{
    // A recovery still running is shared; a finished or cleared one is replaced by a new run.
    if (!m_recovery.isValid() || m_recovery.isDone())
        m_recovery = SharedResult<void>::fromTask(recoverThenSettle());
    return m_recovery;
}

QCoro::Task<> YorbiAccount::recoverThenSettle()
{
    co_await recover();
    // Cleared before notifying, so listeners see no recovery pending.
    m_recovery = {};
    notifyListeners();
}

QCoro::Task<> YorbiAccount::recover()
{
    if (!signedIn())
        co_return;
    try {
        logFailure(QStringLiteral("token refused"), QStringLiteral("logging out, then signing in again"));
        // Copied before logOut drops m_device, so the self sign-in can still use its id and key.
        const DeviceAccount before = *m_device;
        // forget=false keeps the shared slot, and the service is still told with the old token.
        co_await logOut(false);
        co_await signInByItself(before);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("recovery notice"), error);
    }
}

void YorbiAccount::tokenRefused(const ApiException &error, const QString &requestToken)
{
    // Only a refusal of the token held right now starts recovery; a 401 for an older token, such
    // as one sent before a new sign-in, is ignored.
    if (isTokenRefused(error) && !requestToken.isEmpty() && requestToken == token())
        recoverFromBadToken();
}

void YorbiAccount::suspended(const ApiException &error)
{
    const QDateTime now = platform::Clock::instance().now();
    // Within ten minutes of the last shown notice nothing is shown; for example, with notices at 0
    // and 9 minutes, only the first is shown.
    if (m_lastSuspensionNotice && m_lastSuspensionNotice->msecsTo(now) < std::chrono::milliseconds(suspensionNoticeEvery).count())
        return;
    std::function<void()> logOutAction;
    if (signedIn())
        logOutAction = [this] { logOut(); };
    // The time is recorded only when AccountNotices reports that the notice was shown.
    if (AccountNotices::suspended(error.detail(), std::move(logOutAction)))
        m_lastSuspensionNotice = now;
}

std::optional<QString> YorbiAccount::needsSignUp(const std::exception &error)
{
    const ApiException *api = asApiException(error);
    // Only a 404 whose body has needsSignUp set to true counts.
    if (!api || api->status != 404 || !json::isTrue(api->body, "needsSignUp"))
        return std::nullopt;
    return json::stringOr(api->body, "email");
}

bool YorbiAccount::isDeviceTaken(const std::exception &error)
{
    const ApiException *api = asApiException(error);
    // Matched on the exact detail text, so any other 409 is not a taken device.
    return api && api->status == 409 && api->detail() == QLatin1String("this device is registered to another user");
}

bool YorbiAccount::isTokenRefused(const std::exception &error)
{
    const ApiException *api = asApiException(error);
    // A case-insensitive prefix match, so "Sign in first." counts.
    return api && api->status == 401 && api->detail().toLower().startsWith(QLatin1String("sign in first"));
}

QWidget *YorbiAccount::builder(QWidget *page)
{
    // The friend-requests service, the appear-offline pills and the friend-requests shell around
    // the page join here with their issue.
    if (page)
        return page;
    // A new zero-size widget with no parent, made on each call without a page.
    auto *empty = new QWidget;
    empty->setFixedSize(0, 0);
    return empty;
}

} // namespace yorbi
