/*
 * Tests how account records are read from the service's JSON and what the profile calls send over
 * HTTP. The record tests parse answers case by case: they check which values are kept, truncated,
 * defaulted or dropped, and that each record's JSON form parses back to an equal record. The call
 * tests sign in once in the fixture to get a device token. They then run picture, profile,
 * visibility, password, social-login and deletion calls against the fake endpoints, checking both
 * the recorded request and the fake account's state.
 */
#include "account_fixture.h"

#include "tests/support/async.h"
#include "yorbi_account/services/account_service.h"
#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"

using namespace yorbi;
using namespace std::chrono_literals;
using yorbi::test::FakeAnswer;

namespace {

class ProfileCallsTest : public test::AccountServiceTest
{
protected:
    ProfileCallsTest()
    {
        userId = endpoints.addAccount(QStringLiteral("sunny"), QStringLiteral("first pass"));
        // Signs in through the same client the tests use. The returned device token is the bearer
        // for every later call.
        token = test::await(calls.signIn(QStringLiteral("dev1"), QStringLiteral("sunny"), QString::number(userId), {},
                                         QStringLiteral("first pass"), QString(), false))
                    .deviceToken;
    }

    // Members are initialized after the base class, so ServiceOrigin::baseUrl already points at
    // the fake service set in the base constructor.
    AccountService calls{ApiClient(SharedHttp::client(), ServiceOrigin::baseUrl(), 10s)};
    qint64 userId = 0;
    QString token;
};

} // namespace

TEST(AccountRecords, ServerProfileReadsEachFieldByItsRule)
{
    struct Case
    {
        const char *answer;
        std::function<void(const ServerProfile &)> check;
    };
    // Colour: 15.9 truncates to 15, while 16, -1 and the string "3" all give none. Visibility: a
    // value a field does not accept falls back to that field's default, "everyone" for the picture
    // and "friends" for the other two. Values the field accepts, such as "me", "nobody" and
    // "except", are kept.
    const QList<Case> cases{
        {R"({"preferred_colour":15.9})", [](const ServerProfile &p) { EXPECT_EQ(p.preferredColour, 15); }},
        {R"({"preferred_colour":16})", [](const ServerProfile &p) { EXPECT_EQ(p.preferredColour, std::nullopt); }},
        {R"({"preferred_colour":-1})", [](const ServerProfile &p) { EXPECT_EQ(p.preferredColour, std::nullopt); }},
        {R"({"preferred_colour":"3"})", [](const ServerProfile &p) { EXPECT_EQ(p.preferredColour, std::nullopt); }},
        {R"({"picture_visibility":"nobody","last_online_visibility":"me","device_online_visibility":"nobody"})",
         [](const ServerProfile &p) {
             EXPECT_EQ(p.pictureVisibility, QStringLiteral("everyone"));
             EXPECT_EQ(p.lastOnlineVisibility, QStringLiteral("friends"));
             EXPECT_EQ(p.deviceOnlineVisibility, QStringLiteral("friends"));
         }},
        {R"({"picture_visibility":"me","last_online_visibility":"nobody","device_online_visibility":"except"})",
         [](const ServerProfile &p) {
             EXPECT_EQ(p.pictureVisibility, QStringLiteral("me"));
             EXPECT_EQ(p.lastOnlineVisibility, QStringLiteral("nobody"));
             EXPECT_EQ(p.deviceOnlineVisibility, QStringLiteral("except"));
         }},
        {R"({"route_friends_broadcasts":2})", [](const ServerProfile &p) { EXPECT_TRUE(p.routeFriendsBroadcasts); }},
        {R"({"route_friends_broadcasts":0})", [](const ServerProfile &p) { EXPECT_FALSE(p.routeFriendsBroadcasts); }},
        {R"({"route_friends_broadcasts":"true","pictureSet":1,"isModerator":"true"})",
         [](const ServerProfile &p) {
             EXPECT_FALSE(p.routeFriendsBroadcasts);
             EXPECT_FALSE(p.pictureSet);
             EXPECT_FALSE(p.isModerator);
         }},
        {R"({"public_handle":"","public_nickname":"Sunny","email_1":5})",
         [](const ServerProfile &p) {
             EXPECT_EQ(p.publicHandle, std::nullopt);
             EXPECT_EQ(p.publicNickname, QStringLiteral("Sunny"));
             EXPECT_EQ(p.email1, std::nullopt);
         }},
        {R"({"passwords":[{"id":"7","createdAt":"2026-01-02T03:04:05Z"},{"hint":"no id"},{"id":8,"hint":"","updatedAt":"soon"}]})",
         [](const ServerProfile &p) {
             ASSERT_EQ(p.passwords.size(), 2);
             EXPECT_EQ(p.passwords[0].id, 7);
             EXPECT_EQ(p.passwords[0].createdAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
             EXPECT_EQ(p.passwords[1].hint, std::nullopt);
             EXPECT_EQ(p.passwords[1].updatedAt, std::nullopt);
             EXPECT_EQ(p.passwords[1].createdAt, QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC)) << "no createdAt: now";
         }},
    };
    // The fake clock must exist while parsing, so a missing createdAt gets its time rather than
    // the real one.
    test::FakeClock clock;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const ServerProfile profile = ServerProfile::fromJson(Json::parse(c.answer));
        c.check(profile);
        // Every case must also survive a round trip through the record's own JSON form.
        EXPECT_EQ(ServerProfile::fromJson(profile.toJson()), profile) << "the kept form reads back equal";
    }
    // An array where an object is expected gives a default profile. A default profile writes 15
    // JSON entries.
    EXPECT_EQ(ServerProfile::fromJson(Json::array()), ServerProfile());
    EXPECT_EQ(ServerProfile().toJson().size(), 15u);
}

TEST(AccountRecords, ListsSkipWhatTheyCannotRead)
{
    // Only 3 and "4" survive in only. The string "x", null, the float 5.0 and true are dropped,
    // and a non-list except becomes empty. An array instead of an object gives a default list.
    const VisibilityList list = VisibilityList::fromJson(Json::parse(R"({"mode":"only","only":[3,"4","x",null,5.0,true],"except":"no"})"),
                                                         QStringLiteral("everyone"));
    EXPECT_EQ(list.only, (QList<qint64>{3, 4}));
    EXPECT_TRUE(list.except.isEmpty());
    EXPECT_EQ(VisibilityList::fromJson(Json::array({1}), QStringLiteral("friends")), VisibilityList());

    // Only the first entry has an id, so it alone is kept, and its unparsable savedAt reads as
    // none. An object with no id and the bare number 7 are skipped. A password list read from an
    // object is empty.
    const QList<PastPicture> past = PastPicture::listFrom(Json::parse(R"([{"id":2,"usedAt":"2026-01-02T03:04:05Z","savedAt":"later"},{"mime":"x"},7])"));
    ASSERT_EQ(past.size(), 1);
    EXPECT_EQ(past[0].usedAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(past[0].savedAt, std::nullopt);
    EXPECT_TRUE(AccountPassword::listFrom(Json::object()).isEmpty());
}

TEST_F(ProfileCallsTest, PictureUploadFetchAndHistoryGoOverTheWire)
{
    // A 404 answer reads as no picture rather than as an error. The 403 at the end throws instead.
    EXPECT_EQ(test::await(calls.picture(token, userId)), std::nullopt) << "404: no picture";
    // The explicit size 32 keeps the embedded NUL bytes. The payload also carries CR LF and a line
    // starting with dashes, and it must still reach the account byte for byte.
    QByteArray jpeg("\xff\xd8\xff\xe0 picture \r\n--not-a-boundary\r\n\x00\x01", 32);
    test::await(calls.uploadPicture(token, jpeg));
    const test::RecordedRequest upload = service.requestsTo("POST", QStringLiteral("/api/user/picture")).last();
    EXPECT_TRUE(upload.header("content-type")->startsWith("multipart/form-data; boundary="));
    // The file goes up as a multipart part named picture, with its own content type.
    EXPECT_TRUE(upload.body.contains("name=\"picture\"; filename=\"picture.jpg\"\r\nContent-Type: application/octet-stream"));
    EXPECT_EQ(upload.header("authorization"), "Bearer " + token.toUtf8());
    EXPECT_EQ(upload.header("accept"), "application/json");
    EXPECT_EQ(endpoints.account(userId).picture, jpeg);
    EXPECT_EQ(test::await(calls.picture(token, userId)), jpeg);
    EXPECT_TRUE(test::await(calls.profile(token)).pictureSet);

    test::await(calls.uploadPicture(token, "second"));
    test::await(calls.removePicture(token));
    // Two uploads followed by a removal leave two history entries. Entry 1 holds "second", and
    // entry 0 holds the first upload, which the later check brings back as the current picture. Id
    // 9 matches nothing.
    const QList<PastPicture> past = test::await(calls.pastPictures(token));
    ASSERT_EQ(past.size(), 2);
    EXPECT_EQ(test::await(calls.pastPicture(token, past[1].id)), QByteArray("second"));
    EXPECT_EQ(test::await(calls.pastPicture(token, 9)), std::nullopt);
    test::await(calls.usePastPicture(token, past[0].id));
    EXPECT_EQ(endpoints.account(userId).picture, jpeg);
    test::await(calls.deletePastPicture(token, past[1].id));
    EXPECT_EQ(endpoints.account(userId).pastPictures.size(), 1);

    service.route("GET", QStringLiteral("/api/users/{id}/picture"), FakeAnswer::json({{"error", "Not yours."}}, 403));
    // The coroutine lambda is invoked at once. It catches ApiException and returns its status, or
    // 0 if nothing was thrown.
    EXPECT_EQ(test::await([&]() -> QCoro::Task<int> {
                  try {
                      co_await calls.picture(token, userId);
                  } catch (const ApiException &error) {
                      co_return error.status;
                  }
                  co_return 0;
              }()),
              403);
}

TEST_F(ProfileCallsTest, ProfileVisibilityAndPasswordCallsSendWhatTheServiceReads)
{
    test::await(calls.updateUser(token, {{"public_nickname", "Sunny"}}));
    EXPECT_EQ(test::await(calls.profile(token)).publicNickname, QStringLiteral("Sunny"));

    // The except id is stored as the string "5" and still reads as 5. deviceOnline is absent, so
    // it reads as a default list.
    endpoints.account(userId).visibility = Json::parse(R"({"picture":{"mode":"only","only":[4]},"lastOnline":{"except":["5"]}})");
    const auto lists = test::await(calls.visibilityLists(token));
    EXPECT_EQ(lists.value(QStringLiteral("picture")).only, (QList<qint64>{4}));
    EXPECT_EQ(lists.value(QStringLiteral("lastOnline")).except, (QList<qint64>{5}));
    EXPECT_EQ(lists.value(QStringLiteral("deviceOnline")), VisibilityList());
    EXPECT_EQ(test::await(calls.setVisibility(token, QStringLiteral("picture"), QStringLiteral("except"), {8, 9})).except, (QList<qint64>{8, 9}));
    // setVisibility sends the mode and the ids under userIds.
    EXPECT_EQ(service.requests().last().json(), Json::parse(R"({"mode":"except","userIds":[8,9]})"));

    // A hint of only spaces is sent as null.
    const AccountPassword added = test::await(calls.addPassword(token, QStringLiteral("   "), QStringLiteral("second pass")));
    EXPECT_EQ(service.requests().last().json(), Json::parse(R"({"password":"second pass","hint":null})"));
    EXPECT_GT(added.id, 0);
    EXPECT_TRUE(test::await(calls.hasPasswords(token)));
    EXPECT_EQ(test::await(calls.passwords(token)).size(), 2);
    EXPECT_EQ(test::await(calls.checkPassword(token, QStringLiteral("second pass")))->id, added.id);
    EXPECT_EQ(test::await(calls.checkPassword(token, QStringLiteral("wrong"))), std::nullopt);
    // The returned hint comes back trimmed.
    EXPECT_EQ(test::await(calls.setPasswordHint(token, added.id, QStringLiteral("  blue  "), QStringLiteral("second pass")))->hint, QStringLiteral("blue"));

    test::await(calls.removePassword(token, added.id, QStringLiteral("second pass"), {QStringLiteral("first pass")}));
    // Only the password being removed is sent; the list of known passwords stays local.
    EXPECT_EQ(service.requests().last().json(), Json::parse(R"({"password":"second pass"})")) << "the password alone, no known list";
    EXPECT_EQ(test::await(calls.passwords(token)).size(), 1);

    service.route("POST", QStringLiteral("/api/user/passwords"), FakeAnswer::json({{"ok", true}}));
    // When the answer carries no id, addPassword returns id 0 and keeps the hint exactly as
    // passed, a single space, without trimming it.
    const AccountPassword unnamed = test::await(calls.addPassword(token, QStringLiteral(" "), QStringLiteral("third pass")));
    EXPECT_EQ(unnamed.id, 0);
    EXPECT_EQ(unnamed.hint, QStringLiteral(" "));
    service.route("POST", QStringLiteral("/api/user/passwords/check"), FakeAnswer::json({{"match", true}}));
    EXPECT_EQ(test::await(calls.checkPassword(token, QStringLiteral("x"))), std::nullopt) << "a match without id is no password";

    // The entry whose provider is not a string is dropped. An id given as a string and a missing
    // email read as none.
    service.route("GET", QStringLiteral("/api/user/social"), FakeAnswer::json(Json::parse(R"({"logins":[{"provider":"google","id":3,"email":"a@b"},{"provider":5},{"provider":"apple","id":"4"}]})")));
    EXPECT_EQ(test::await(calls.socialLogins(token)),
              (QList<SocialLogin>{{"google", 3, QStringLiteral("a@b")}, {"apple", std::nullopt, std::nullopt}}));
    test::await(calls.unlinkSocial(token, QStringLiteral("google"), 3));
    EXPECT_EQ(service.requests().last().path, QStringLiteral("/api/user/social/google/3"));

    // An empty password sends an empty JSON object.
    test::await(calls.deleteAccount(token, QString()));
    EXPECT_EQ(service.requests().last().json(), Json::object());
    EXPECT_TRUE(endpoints.account(userId).deleted);
}
