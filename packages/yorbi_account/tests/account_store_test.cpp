/*
 * Tests KeptJson, which keeps per-account JSON under preference keys, and AccountStore, which
 * splits a DeviceAccount between preferences (user and device ids) and the secure store (device
 * token and user key). The fixture's fake preferences, secrets, debug log and clock let each test
 * seed odd stored values, make the secure store fail or hang, and check what read, write and clear
 * leave behind.
 */
#include "account_fixture.h"

#include "core/shared_result.h"
#include "tests/support/async.h"
#include "yorbi_account/services/account_store.h"
#include "yorbi_account/services/kept_json.h"

using namespace yorbi;
using yorbi::test::AccountStoresTest;

namespace {

// The record most store tests write first: account 5 on device 50 with a 64-character user key.
const DeviceAccount five{5, 50, QStringLiteral("token-5"), QString(64, QLatin1Char('5'))};

} // namespace

using KeptJsonTest = AccountStoresTest;

TEST_F(KeptJsonTest, ValuesRoundTripAndNoneRemoves)
{
    const QString key = KeptJson::accountKey(7, QStringLiteral("friend_requests"));
    EXPECT_EQ(key, QStringLiteral("yorbi.kept.7.friend_requests"));
    // A key never written reads as nothing.
    EXPECT_EQ(KeptJson::read(key), std::nullopt);

    const Json requests = Json::parse(R"({"incoming":[{"id":3,"at":1.0}],"n":5})");
    KeptJson::write(key, requests);
    EXPECT_EQ(KeptJson::read(key), requests);
    // Comparing dumps as well as values checks the stored text itself, since equal values could
    // still differ in key order or in 1.0 against 1.
    EXPECT_EQ(KeptJson::read(key)->dump(), requests.dump()) << "key order and 1.0 survive";
    KeptJson::write(QStringLiteral("member.9"), Json::array({1, 2}));
    EXPECT_EQ(KeptJson::read(QStringLiteral("member.9")), Json::array({1, 2})) << "whole keys work too";

    // Writing nothing removes the key instead of storing null.
    KeptJson::write(key, std::nullopt);
    EXPECT_FALSE(prefs.keys().contains(key));
}

TEST_F(KeptJsonTest, TextThatIsNotJsonReadsAsNoneWithOneLine)
{
    // Text that fails to parse yields nothing and exactly one debug line naming the key.
    ASSERT_TRUE(prefs.setString(QStringLiteral("yorbi.kept.1.pins"), QStringLiteral("{broken")));
    EXPECT_EQ(KeptJson::read(QStringLiteral("yorbi.kept.1.pins")), std::nullopt);
    EXPECT_EQ(debug.lines().size(), 1);
    EXPECT_TRUE(debug.any(QStringLiteral("kept yorbi.kept.1.pins: ")));
}

TEST_F(KeptJsonTest, ForgettingAnAccountLeavesOthersAlone)
{
    // Account 1's pins and member entry should go, while account 12's key, which shares the "1"
    // prefix, account 0's key and an unrelated key must stay.
    for (const QString &key : {QStringLiteral("yorbi.kept.1.pins"), QStringLiteral("yorbi.kept.1.member.4"),
                               QStringLiteral("yorbi.kept.12.pins"), QStringLiteral("yorbi.kept.0.pins"), QStringLiteral("device_id")})
        KeptJson::write(key, Json::object());

    // Ids 0 and -1 remove nothing, even though a key for account 0 exists.
    KeptJson::forgetAccount(0);
    KeptJson::forgetAccount(-1);
    EXPECT_EQ(prefs.keys().size(), 5);

    KeptJson::forgetAccount(1);
    EXPECT_EQ(prefs.keys(), (QStringList{QStringLiteral("yorbi.kept.12.pins"), QStringLiteral("yorbi.kept.0.pins"), QStringLiteral("device_id")}));
}

using AccountStoreTest = AccountStoresTest;

TEST_F(AccountStoreTest, RecordRoundTripsThroughBothStores)
{
    AccountStore store;
    EXPECT_EQ(test::await(store.read()), std::nullopt);
    // A leftover account_username preference that writing a record must remove.
    ASSERT_TRUE(prefs.setString(QStringLiteral("account_username"), QStringLiteral("old")));

    test::await(store.write(five));
    EXPECT_EQ(test::await(store.read()), five);
    // Ids go to preferences and the token to the secure store.
    EXPECT_EQ(prefs.getInt(QStringLiteral("account_user_id")), 5);
    EXPECT_EQ(secrets.peek(QStringLiteral("account_device_token")), QStringLiteral("token-5"));
    EXPECT_FALSE(prefs.keys().contains(QStringLiteral("account_username")));
    EXPECT_FALSE(prefs.keys().join(QString()).contains(QStringLiteral("token-5"))) << "the token is no preference";

    // Clearing empties preferences entirely and removes both secrets.
    test::await(store.clear());
    EXPECT_EQ(test::await(store.read()), std::nullopt);
    EXPECT_TRUE(prefs.keys().isEmpty());
    EXPECT_EQ(secrets.peek(QStringLiteral("account_device_token")), std::nullopt);
    EXPECT_EQ(secrets.peek(QStringLiteral("account_user_key")), std::nullopt);
}

TEST_F(AccountStoreTest, OddStoredValuesReadAsMissing)
{
    AccountStore store;
    // A user id and token without a device id make no record.
    ASSERT_TRUE(prefs.setInt(QStringLiteral("account_user_id"), 5));
    secrets.put(QStringLiteral("account_device_token"), QStringLiteral("token-5"));
    EXPECT_EQ(test::await(store.read()), std::nullopt) << "no device id: no record";

    ASSERT_TRUE(prefs.setInt(QStringLiteral("account_device_id"), 50));
    // Token text "null", " undefined " or blank reads as an empty token while the ids still make a
    // record.
    for (const QString &odd : {QStringLiteral("null"), QStringLiteral(" undefined "), QStringLiteral("  ")}) {
        secrets.put(QStringLiteral("account_device_token"), odd);
        EXPECT_EQ(test::await(store.read()), (DeviceAccount{5, 50, QString(), QString()})) << odd.toStdString();
    }
    // The user key is read back without trimming.
    secrets.put(QStringLiteral("account_user_key"), QStringLiteral(" key "));
    EXPECT_EQ(test::await(store.read())->userKey, QStringLiteral(" key ")) << "kept untrimmed";
}

TEST_F(AccountStoreTest, FailingOrHangingSecureStoreNeverFailsTheCaller)
{
    AccountStore store;
    test::await(store.write(five));

    // While the secure store fails, read returns the ids with empty secrets and logs the failure;
    // write logs it too and still updates the device id in preferences.
    secrets.setFailure(QStringLiteral("keyring locked"));
    EXPECT_EQ(test::await(store.read()), (DeviceAccount{5, 50, QString(), QString()}));
    EXPECT_TRUE(debug.any(QStringLiteral("secure read of account_device_token: keyring locked")));
    test::await(store.write(DeviceAccount{5, 51, QStringLiteral("t2"), QString()}));
    EXPECT_TRUE(debug.any(QStringLiteral("account token: keyring locked")));
    EXPECT_EQ(prefs.getInt(QStringLiteral("account_device_id")), 51);
    secrets.setFailure({});

    // A store that never answers costs the limit per step, and the values count as missing.
    secrets.setHanging(true);
    // SharedResult lets the test poll the read while it drives the fake clock.
    auto reading = SharedResult<std::optional<DeviceAccount>>::fromTask(store.read());
    // At 2999 ms the 3 s limit has not passed, so the read is still pending.
    clock.advance(2999);
    QCoreApplication::processEvents();
    EXPECT_FALSE(reading.isDone());
    ASSERT_TRUE(advanceUntil([&] { return reading.isDone(); }));
    // The read must finish by a fixed moment on the fake clock, which bounds how long the per-step
    // limits took in all.
    EXPECT_LE(clock.now(), QDateTime(QDate(2026, 3, 2), QTime(9, 0, 7), Qt::UTC));
    // Both secrets time out and count as empty; device id 51 is what the write during the failure
    // left.
    EXPECT_EQ(test::await(reading.task()), (DeviceAccount{5, 51, QString(), QString()}));
    EXPECT_TRUE(debug.any(QStringLiteral("account token: no answer within 3 s")));
    EXPECT_TRUE(debug.any(QStringLiteral("account store: no answer within 3 s")));
}

TEST_F(AccountStoreTest, AnotherAccountNeverInheritsTheEarlierSecrets)
{
    AccountStore store;
    test::await(store.write(five));

    // The same account without a key keeps the key it had.
    test::await(store.write(DeviceAccount{5, 50, QStringLiteral("token-5b"), QString()}));
    // The token is replaced and account 5's earlier key is kept.
    EXPECT_EQ(test::await(store.read()), (DeviceAccount{5, 50, QStringLiteral("token-5b"), five.userKey}));

    // Another account without a key must not sign in later with account 5's key.
    test::await(store.write(DeviceAccount{7, 70, QStringLiteral("token-7"), QString()}));
    EXPECT_EQ(test::await(store.read()), (DeviceAccount{7, 70, QStringLiteral("token-7"), QString()}));
    // Writing another user without a key deletes the stored key.
    EXPECT_EQ(secrets.peek(QStringLiteral("account_user_key")), std::nullopt);

    // Likewise an empty token for account 8 removes the earlier token.
    test::await(store.write(DeviceAccount{8, 80, QString(), QStringLiteral("key-8")}));
    EXPECT_EQ(secrets.peek(QStringLiteral("account_device_token")), std::nullopt);
}

TEST_F(AccountStoreTest, WriteAskedDuringAClearIsStoredWhole)
{
    AccountStore store;
    test::await(store.write(five));
    // With the secure store hanging, clear cannot finish, and the write started after it must not
    // touch preferences yet.
    secrets.setHanging(true);
    auto clearing = SharedResult<void>::fromTask(store.clear());
    const DeviceAccount seven{7, 70, QStringLiteral("token-7"), QStringLiteral("key-7")};
    auto writing = SharedResult<void>::fromTask(store.write(seven));
    QCoreApplication::processEvents();
    EXPECT_EQ(prefs.getInt(QStringLiteral("account_user_id")), std::nullopt) << "the write waits for the clear";

    // Once released, the clear finishes and the write then stores all of seven, secrets included.
    secrets.release();
    ASSERT_TRUE(test::processUntil([&] { return clearing.isDone() && writing.isDone(); }));
    EXPECT_EQ(test::await(store.read()), seven);
}
