/*
 * Drives the YorbiAccount singleton against the fixture's fake HTTP service and account endpoints,
 * through each path a run can take. The paths are a first start with nothing stored, restoring
 * from a stored token or key, each sign-in kind and the cache wipe on switching accounts, and
 * log-out. They also cover recovery after a refused token, a slow log-out racing a new sign-in,
 * and account deletion. Helpers read the store back as a fresh start would. They also sign a
 * device in directly through the service, so a test can plant a record the account object has not
 * seen.
 */
#include "account_fixture.h"

#include "core/shared_result.h"
#include "tests/support/async.h"
#include "yorbi_account/services/kept_json.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_api_client/services/device_id.h"

#include <QSignalSpy>

using namespace yorbi;
using yorbi::test::FakeAnswer;
using yorbi::test::Fault;

namespace {

class YorbiAccountTest : public test::AccountServiceTest
{
protected:
    // Every test goes through the one process-wide instance returned here.
    YorbiAccount &account() { return YorbiAccount::instance(); }

    // What the stores hold now, read as the next start would.
    std::optional<DeviceAccount> stored() { return test::await(AccountStore().read()); }

    // Signs this installation's device in on the service, as an earlier run did.
    DeviceAccount earlierSignIn(qint64 userId, const QString &password)
    {
        // Goes to the service directly, not through the account object, so the test decides what
        // gets stored afterwards.
        const QString deviceId = test::await(DeviceId::load());
        return test::await(account().service().signIn(deviceId, endpoints.account(userId).loginHandle, QString::number(userId), {}, password,
                                                       QStringLiteral("linux"), false));
    }

    // Counts the requests the fake service recorded for this method and path since it was last
    // cleared.
    int requestsTo(const QByteArray &method, const QString &path) const { return int(service.requestsTo(method, path).size()); }
};

} // namespace

TEST_F(YorbiAccountTest, FirstStartWithNothingStoredStaysSignedOut)
{
    QSignalSpy changes(&account(), &ChangeNotifier::changed);
    // Two load() calls must hand back the same shared result, so loading starts once.
    EXPECT_TRUE(account().load().sameAs(account().load()));
    EXPECT_EQ(test::await(account().ensure()), std::nullopt);
    EXPECT_FALSE(account().signedIn());
    EXPECT_EQ(ApiClient::userId, 0);
    EXPECT_TRUE(service.requests().isEmpty()) << "no sign-in is tried without a record";
    // With nothing stored, exactly two change notifications are expected from load and ensure, and
    // no request is sent.
    EXPECT_EQ(changes.count(), 2);
    // A 16-character device id is saved in prefs even though nobody signed in.
    EXPECT_EQ(prefs.getString(QStringLiteral("device_id"))->size(), 16);
}

TEST_F(YorbiAccountTest, StoredTokenSignsInAtOnceAndFetchesTheMissingKey)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    const DeviceAccount earlier = earlierSignIn(userId, QStringLiteral("first pass"));
    storeRecord(earlier);
    // Clearing here leaves only the requests caused by the restore to be counted.
    service.clearRequests();

    test::await(account().load().task());
    EXPECT_TRUE(account().signedIn()) << "signed in from the first frame";
    EXPECT_EQ(ApiClient::userId, userId);
    // The stored token alone signs in; the missing user key is fetched afterwards, alongside
    // exactly one device/opened call.
    ASSERT_TRUE(test::processUntil([&] { return !account().device()->userKey.isEmpty() && requestsTo("POST", "/api/device/opened") == 1; }));
    EXPECT_EQ(account().device()->userKey, endpoints.account(userId).userKey);
    EXPECT_EQ(stored(), account().device());
    EXPECT_EQ(requestsTo("POST", "/api/device/keysignin"), 0);
    // The opened call carries the member id in the x-brackenfold-id header.
    EXPECT_EQ(service.requestsTo("POST", "/api/device/opened").last().header("x-brackenfold-id"), QByteArray::number(userId));
}

TEST_F(YorbiAccountTest, StoredKeyWithoutTokenSignsInByKeyBeforeEnsureResolves)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    // A record with device id 3, no token, and the key padded with a space and upper-cased; the
    // key sign-in must send the original key, so the account trims and lower-cases it first.
    storeRecord({userId, 3, QString(), QStringLiteral(" ") + endpoints.account(userId).userKey.toUpper()});

    const std::optional<DeviceAccount> restored = test::await(account().ensure());
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->deviceToken.isEmpty());
    EXPECT_TRUE(endpoints.deviceWithToken(restored->deviceToken));
    const Json body = bodiesTo("POST", QStringLiteral("/api/device/keysignin")).last();
    EXPECT_EQ(body["userKey"], json::toStd(endpoints.account(userId).userKey)) << "trimmed and lower-cased";
    EXPECT_EQ(body["platform"], "linux");
    EXPECT_EQ(body["androidId"], json::toStd(DeviceId::id()));
    EXPECT_EQ(stored(), restored);
    // A key sign-in does not count toward passwordSignIns.
    EXPECT_EQ(account().passwordSignIns(), 0);
}

TEST_F(YorbiAccountTest, SelfSignInRefusedByTheOwnerIsKeptForTheWelcomeScreen)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    const DeviceAccount earlier = earlierSignIn(userId, QStringLiteral("first pass"));
    // The owner has logged this device out, so the key sign-in is refused.
    endpoints.devices().last().loggedOutByOwner = true;
    storeRecord({userId, earlier.deviceId, QString(), endpoints.account(userId).userKey});

    // ensure still returns the stored record, unchanged, while staying signed out.
    EXPECT_EQ(test::await(account().ensure()), (DeviceAccount{userId, earlier.deviceId, QString(), endpoints.account(userId).userKey}));
    EXPECT_FALSE(account().signedIn());
    EXPECT_EQ(account().ownerRefusal(), QStringLiteral("This phone was logged out by the account's owner."));
    EXPECT_TRUE(account().loggedOutByOwner());
    EXPECT_TRUE(debug.any(QStringLiteral("account key: This phone was logged out")));
    EXPECT_EQ(ApiClient::userId, userId) << "the record still names the member";

    // A sign-in clears the refusal.
    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    EXPECT_EQ(account().ownerRefusal(), std::nullopt);
    EXPECT_FALSE(account().loggedOutByOwner());
}

TEST_F(YorbiAccountTest, EverySignInKindIsAdoptedAndSwitchingWipesTheEarlierAccountsCaches)
{
    test::await(account().load().task());
    QSignalSpy changes(&account(), &ChangeNotifier::changed);

    const DeviceAccount first = test::await(account().signUp(QString(), QStringLiteral("  Sunny "), QStringLiteral("long enough"),
                                                             QString(), QStringLiteral("sunny")));
    EXPECT_EQ(account().device()->userId, first.userId);
    EXPECT_EQ(ApiClient::userId, first.userId);
    // The nickname "  Sunny " is trimmed to "Sunny" before the profile PATCH.
    EXPECT_EQ(bodiesTo("PATCH", QStringLiteral("/api/user")).last(), Json::parse(R"({"public_nickname":"Sunny"})"));
    EXPECT_EQ(endpoints.account(first.userId).profile["public_nickname"], "Sunny");
    ASSERT_TRUE(test::processUntil([&] { return stored() && !stored()->userKey.isEmpty(); })) << "the key is fetched and kept";
    // A cache entry under the first account, to see whether switching wipes it.
    KeptJson::write(KeptJson::accountKey(first.userId, QStringLiteral("pins")), Json::object());

    const qint64 secondId = endpoints.addAccount(QStringLiteral("other"), QStringLiteral("other pass"));
    KeptJson::write(KeptJson::accountKey(secondId, QStringLiteral("pins")), Json::object());
    // The second account's key cannot be fetched: it must not sign in later with the first one's.
    service.setFault("GET", QStringLiteral("/api/user/key"), Fault::serverError(500));
    const DeviceAccount second = test::await(account().signIn(QStringLiteral("other"), QString::number(secondId), QStringLiteral("other pass"), true));
    EXPECT_EQ(account().device(), second);
    // Switching accounts wipes the previous account's cache and keeps the new one's.
    EXPECT_FALSE(KeptJson::read(KeptJson::accountKey(first.userId, QStringLiteral("pins"))));
    EXPECT_TRUE(KeptJson::read(KeptJson::accountKey(secondId, QStringLiteral("pins"))));
    // Two key fetches: the first account's after sign-up, then the second's failing one.
    ASSERT_TRUE(test::processUntil([&] { return requestsTo("GET", "/api/user/key") == 2; }));
    // Not asserted; this only waits up to 2000 ms for the failure to be logged before the store is
    // read.
    test::processUntil([&] { return debug.any(QStringLiteral("account key: ")); }, 2000);
    EXPECT_EQ(stored(), (DeviceAccount{secondId, second.deviceId, second.deviceToken, QString()}));
    service.clearFaults();

    const DeviceAccount byKey = test::await(account().keySignIn(first.userId, endpoints.account(first.userId).userKey));
    EXPECT_EQ(byKey.userId, first.userId);
    EXPECT_EQ(stored(), byKey);
    // Switching back by key wipes the second account's cache in turn.
    EXPECT_FALSE(KeptJson::read(KeptJson::accountKey(secondId, QStringLiteral("pins"))));
    EXPECT_EQ(account().passwordSignIns(), 2) << "sign-up and password sign-in, not the key";
    EXPECT_GE(changes.count(), 3);

    // A nickname of only spaces trims to nothing, so the PATCH count stays at 1.
    test::await(account().signUp(QString(), QStringLiteral("   "), QStringLiteral("long enough"), QString(), QStringLiteral("third")));
    EXPECT_EQ(bodiesTo("PATCH", QStringLiteral("/api/user")).size(), 1) << "a blank nickname sends no update";
}

TEST_F(YorbiAccountTest, SignUpLogOutSignInAndTokenRecoveryOverHttp)
{
    test::await(account().load().task());
    const DeviceAccount signedUp = test::await(account().signUp(QStringLiteral("a@b.example"), QStringLiteral("Sunny"),
                                                                QStringLiteral("long enough"), QString(), QStringLiteral("sunny")));
    const qint64 userId = signedUp.userId;
    ASSERT_TRUE(test::processUntil([&] { return !account().device()->userKey.isEmpty(); }));
    KeptJson::write(KeptJson::accountKey(userId, QStringLiteral("pins")), Json::array());
    // A cache under another id, to check that log-out removes only the leaving account's entries.
    KeptJson::write(KeptJson::accountKey(userId + 10, QStringLiteral("pins")), Json::array());

    // With false, the service is still told and the local record, key secret and this account's
    // caches are removed.
    test::await(account().logOut(false));
    EXPECT_FALSE(account().device());
    EXPECT_EQ(ApiClient::userId, 0);
    EXPECT_FALSE(endpoints.deviceWithToken(signedUp.deviceToken)) << "the service was told";
    EXPECT_EQ(service.requestsTo("POST", "/api/device/logout").last().header("x-brackenfold-id"), QByteArray::number(userId));
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_FALSE(secrets.peek(QStringLiteral("account_user_key")));
    EXPECT_FALSE(KeptJson::read(KeptJson::accountKey(userId, QStringLiteral("pins")))) << "wiped even without forget";
    EXPECT_TRUE(KeptJson::read(KeptJson::accountKey(userId + 10, QStringLiteral("pins"))));

    const DeviceAccount again = test::await(account().signIn(QStringLiteral(" Sunny "), QString::number(userId), QStringLiteral("long enough"), false));
    ASSERT_TRUE(test::processUntil([&] { return stored() && !stored()->userKey.isEmpty(); }));

    // The service stops taking the token: the next call's 401 logs out and signs in by key.
    endpoints.revokeToken(again.deviceToken);
    QSignalSpy changes(&account(), &ChangeNotifier::changed);
    service.clearRequests();
    // Two calls in flight fail with the same revoked token; only one log-out and one key sign-in
    // may follow.
    auto firstCall = SharedResult<bool>::fromTask(account().hasPasswords());
    auto secondCall = SharedResult<bool>::fromTask(account().hasPasswords());
    ASSERT_TRUE(test::processUntil([&] { return firstCall.isDone() && secondCall.isDone(); }));
    EXPECT_TRUE(firstCall.failed() && secondCall.failed()) << "both refused with the same token";
    // Recovery is done once signed in again with at least three change notifications.
    ASSERT_TRUE(test::processUntil([&] { return account().signedIn() && changes.count() >= 3; }));
    EXPECT_NE(account().device()->deviceToken, again.deviceToken);
    EXPECT_EQ(requestsTo("POST", "/api/device/keysignin"), 1) << "one recovery";
    EXPECT_EQ(requestsTo("POST", "/api/device/logout"), 1);
    EXPECT_TRUE(debug.any(QStringLiteral("token refused: logging out, then signing in again")));
    // After recovery the new token is accepted.
    EXPECT_TRUE(test::await(account().hasPasswords()));
    EXPECT_EQ(stored(), account().device());
    EXPECT_GE(changes.count(), 3) << "signed out, signed in, and once more at the end";
}

TEST_F(YorbiAccountTest, OtherRefusalsAndOldTokensStartNoRecovery)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    test::await(account().load().task());
    const DeviceAccount first = test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));

    // A 401 on this route, not a token refusal by the service, must start no recovery.
    service.route("GET", QStringLiteral("/api/user/passwords"), FakeAnswer::json({{"error", "Not allowed here."}}, 401));
    EXPECT_THROW(test::await(account().hasPasswords()), ApiException);

    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));
    // An answer to a request made with the earlier token.
    EXPECT_THROW(test::await(account().service().hasPasswords(first.deviceToken)), ApiException);
    // Lets any queued reaction to the refusal run before checking that none happened.
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsTo("POST", "/api/device/logout"), 0);
    EXPECT_TRUE(account().signedIn());
    EXPECT_FALSE(debug.any(QStringLiteral("token refused")));
}

TEST_F(YorbiAccountTest, QuickSignInAfterLogOutEndsSignedInAsTheNewAccount)
{
    const qint64 oldId = endpoints.addAccount(QStringLiteral("old"), QStringLiteral("old pass"));
    const qint64 newId = endpoints.addAccount(QStringLiteral("new"), QStringLiteral("new pass"));
    test::await(account().load().task());
    test::await(account().signIn(QStringLiteral("old"), QString::number(oldId), QStringLiteral("old pass"), false));
    ASSERT_TRUE(test::processUntil([&] { return stored() && !stored()->userKey.isEmpty(); }));

    // The log-out's answer is held until the new sign-in is done. The fake clock stands still
    // meanwhile: moving it while answers travel in real time lets the 10 s limits run out at random.
    service.setFault("POST", QStringLiteral("/api/device/logout"), Fault::hang());
    auto loggingOut = SharedResult<void>::fromTask(account().logOut());
    // Wait until the log-out request is actually held before signing in the new account.
    ASSERT_TRUE(test::processUntil([&] { return service.heldCount() == 1; }));
    const DeviceAccount signedIn = test::await(account().signIn(QStringLiteral("new"), QString::number(newId), QStringLiteral("new pass"), true));
    // The new sign-in finishes while the log-out is still pending.
    EXPECT_FALSE(loggingOut.isDone());
    service.releaseHeld();
    ASSERT_TRUE(test::processUntil([&] { return loggingOut.isDone(); }));

    EXPECT_EQ(account().device()->userId, newId);
    // When the held log-out finally finishes, the new account must stay current and its record and
    // key stay stored.
    EXPECT_EQ(ApiClient::userId, newId) << "the late end of the log-out keeps the new member's id";
    ASSERT_TRUE(test::processUntil([&] { return stored() && !stored()->userKey.isEmpty(); }));
    EXPECT_EQ(stored(), (DeviceAccount{newId, signedIn.deviceId, signedIn.deviceToken, endpoints.account(newId).userKey}));
}

TEST_F(YorbiAccountTest, DeletingTheAccountLogsOutAlsoWhenTheServiceSays401)
{
    const qint64 userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
    test::await(account().load().task());
    test::await(account().signIn(QStringLiteral("sunny"), QString::number(userId), QStringLiteral("first pass"), false));

    // A wrong password fails the deletion and leaves the session signed in.
    EXPECT_THROW(test::await(account().deleteAccount(QStringLiteral("wrong"))), ApiException);
    EXPECT_TRUE(account().signedIn());

    // A 401 answer to the delete is still treated as the account being gone.
    service.route("POST", QStringLiteral("/api/user/delete"), FakeAnswer::json({{"error", "Already gone."}}, 401));
    test::await(account().deleteAccount(std::nullopt));
    EXPECT_FALSE(account().device());
    EXPECT_EQ(stored(), std::nullopt);
    // Deletion clears the local state without sending a separate log-out request.
    EXPECT_EQ(requestsTo("POST", "/api/device/logout"), 0) << "the service is not told again";
}
