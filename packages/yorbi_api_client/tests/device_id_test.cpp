/*
 * Tests DeviceId. load() takes the id stored under the "device_id" preference. When there is none,
 * or it is empty, it generates a new id of sixteen lower-case hex digits and stores it. The loaded
 * id is kept for later loads and becomes the X-Device-Key header that ApiClient requests carry.
 * When the store cannot write, the generated id still serves for the run. Each fixture test starts
 * from ServiceFixture's in-memory preferences store.
 */
#include "service_fixture.h"

#include "yorbi_api_client/services/device_id.h"

#include <QRegularExpression>

namespace yorbi::test {
namespace {

const QRegularExpression sixteenHexDigits(QStringLiteral("^[0-9a-f]{16}$"));

class DeviceIdTest : public ServiceFixture
{
};

TEST_F(DeviceIdTest, TheFirstLoadStoresANewIdThatEveryRequestThenCarries)
{
    // There is no key before the first load.
    EXPECT_TRUE(DeviceId::serverKey().isEmpty());
    const QString id = await(DeviceId::load());
    EXPECT_TRUE(sixteenHexDigits.match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(preferences.getString(QStringLiteral("device_id")), id);
    EXPECT_EQ(DeviceId::serverKey(), id);

    // Later loads keep the id without reading the store again.
    ASSERT_TRUE(preferences.setString(QStringLiteral("device_id"), QStringLiteral("0123456789abcdef")));
    EXPECT_EQ(await(DeviceId::load()), id);

    service.route("GET", QStringLiteral("/api/ping"), FakeAnswer::json(Json::object()));
    ApiClient client = api();
    await(client.get(QStringLiteral("/api/ping")));
    // The header carries the UTF-8 bytes of the same id that load returned.
    EXPECT_EQ(service.requests().last().header("X-Device-Key"), id.toUtf8());
}

TEST_F(DeviceIdTest, AStoredIdIsKeptAndAnEmptyOneIsReplaced)
{
    // An empty string is stored here, not an absent key, and load replaces it just as it would a
    // missing id.
    ASSERT_TRUE(preferences.setString(QStringLiteral("device_id"), QString()));
    const QString id = await(DeviceId::load());
    EXPECT_TRUE(sixteenHexDigits.match(id).hasMatch());
    EXPECT_EQ(preferences.getString(QStringLiteral("device_id")), id);
}

TEST_F(DeviceIdTest, AStoredIdIsTakenAsItIs)
{
    ASSERT_TRUE(preferences.setString(QStringLiteral("device_id"), QStringLiteral("00ff00ff00ff00ff")));
    EXPECT_EQ(await(DeviceId::load()), QStringLiteral("00ff00ff00ff00ff"));
}

TEST_F(DeviceIdTest, AStoreThatCannotKeepTheIdGivesAnIdForThisRunOnly)
{
    preferences.setFailWrites(true);
    const QString id = await(DeviceId::load());
    EXPECT_TRUE(sixteenHexDigits.match(id).hasMatch());
    // The failed write leaves the key absent, yet DeviceId::id() still answers with the generated
    // id.
    EXPECT_FALSE(preferences.getString(QStringLiteral("device_id")).has_value());
    EXPECT_EQ(DeviceId::id(), id);
}

TEST(DeviceIdGenerate, IdsAreSixteenLowerCaseHexDigitsAndDiffer)
{
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString id = DeviceId::generate();
        EXPECT_TRUE(sixteenHexDigits.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // Fifty distinct ids from fifty draws.
    EXPECT_EQ(seen.size(), 50);
}

} // namespace
} // namespace yorbi::test
