/*
 * Tests KeychainSecureStore against a real Secret Service when one runs on the session bus, and
 * with a probe that reports none. Each test uses a randomly named service, so entries never mix
 * between runs. With a service, values persist across store objects and can be removed repeatedly
 * without error. Without one, values last only in the store object, secretsNotRemembered is
 * emitted once and the probe is asked once. In neither case may the secret appear in any file
 * under the XDG data, config or cache folders.
 */
#include "platform/secure_store_keychain.h"

#include "tests/support/async.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace yorbi;
using namespace yorbi::platform;

namespace {

// Each run gets entries of its own, so runs side by side never see each other's secrets.
QString freshService()
{
    // The 64-bit random number written as 16 zero-padded hex digits.
    return QStringLiteral("Yorbi Contacts tests %1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// Every file this test process could have written, searched for `secret`.
bool anyFileHolds(const QByteArray &secret)
{
    const QStringList roots{QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")),
                            QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"))};
    for (const QString &root : roots) {
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
                return true;
        }
    }
    return false;
}

} // namespace

TEST(KeychainSecureStore, RoundTripThroughTheSecretService)
{
    if (!KeychainSecureStore::secretServiceRunning())
        GTEST_SKIP() << "no Secret Service on the session bus (scripts/test starts one)";

    const QString service = freshService();
    const QString token = QStringLiteral("tøken-%1").arg(QRandomGenerator::system()->generate64());
    KeychainSecureStore store(service);
    QSignalSpy notRemembered(&store, &SecureStore::secretsNotRemembered);

    EXPECT_EQ(test::await(store.read(QStringLiteral("account_device_token"))), std::nullopt);
    test::await(store.write(QStringLiteral("account_device_token"), QStringLiteral("first")));
    // A second write to the same key replaces the first value.
    test::await(store.write(QStringLiteral("account_device_token"), token));
    test::await(store.write(QStringLiteral("account_user_key"), QStringLiteral("k")));
    EXPECT_EQ(test::await(store.read(QStringLiteral("account_device_token"))), token);

    // What one store object wrote, the next run's store reads back: the keyring keeps it.
    KeychainSecureStore nextRun(service);
    EXPECT_EQ(test::await(nextRun.read(QStringLiteral("account_device_token"))), token);
    EXPECT_EQ(test::await(nextRun.read(QStringLiteral("account_user_key"))), QStringLiteral("k"));

    test::await(nextRun.remove(QStringLiteral("account_device_token")));
    // Removing a key that is already gone completes without an error, since test::await would
    // rethrow one.
    test::await(nextRun.remove(QStringLiteral("account_device_token")));
    EXPECT_EQ(test::await(store.read(QStringLiteral("account_device_token"))), std::nullopt);
    EXPECT_EQ(test::await(store.read(QStringLiteral("account_user_key"))), QStringLiteral("k"));
    test::await(store.remove(QStringLiteral("account_user_key")));

    // A working keyring leaves remembersSecrets() true and the signal silent.
    EXPECT_TRUE(store.remembersSecrets());
    EXPECT_EQ(notRemembered.count(), 0);
    EXPECT_FALSE(anyFileHolds(token.toUtf8()));
}

TEST(KeychainSecureStore, WithoutASecretServiceSecretsLastForThisRunOnly)
{
    const QByteArray secret = "run-only-" + QByteArray::number(QRandomGenerator::system()->generate64());
    int asked = 0;
    // The second argument answers whether a Secret Service runs; here it always says no and counts
    // how often it is asked.
    KeychainSecureStore store(freshService(), [&] { return ++asked, false; });
    QSignalSpy notRemembered(&store, &SecureStore::secretsNotRemembered);
    EXPECT_TRUE(store.remembersSecrets()) << "nothing is known before the first operation";

    test::await(store.write(QStringLiteral("account_device_token"), QString::fromLatin1(secret)));
    EXPECT_EQ(test::await(store.read(QStringLiteral("account_device_token"))), QString::fromLatin1(secret));
    test::await(store.write(QStringLiteral("account_user_key"), QStringLiteral("k")));
    test::await(store.remove(QStringLiteral("account_user_key")));
    EXPECT_EQ(test::await(store.read(QStringLiteral("account_user_key"))), std::nullopt);

    // Once the first operation found no service, the store reports that it does not remember
    // secrets.
    EXPECT_FALSE(store.remembersSecrets());
    EXPECT_EQ(notRemembered.count(), 1) << "the user is told once, not at every operation";
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(anyFileHolds(secret));

    KeychainSecureStore nextRun(freshService(), [] { return false; });
    EXPECT_EQ(test::await(nextRun.read(QStringLiteral("account_device_token"))), std::nullopt);
}
