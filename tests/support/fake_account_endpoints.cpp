/*
 * Plays the account side of the server for tests: FakeAccountEndpoints registers handlers on a
 * FakeService and answers them from accounts kept by user id and from a list of devices that carry
 * sign-in tokens. Sign-in, key sign-in and sign-up create or reuse a device record and give it a
 * fresh token. Every other account route goes through signedIn, which turns the bearer token back
 * into a device and its account before the handler runs. Tests seed accounts with addAccount and
 * change them through account().
 */
#include "tests/support/fake_account_endpoints.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace yorbi::test {

namespace {

QString text(const Json &body, std::string_view key)
{
    return json::stringOr(body, key);
}

std::string stdText(const QString &value)
{
    return json::toStd(value);
}

Json orNull(const QString &value)
{
    // An empty string becomes JSON null, so an unset email, phone or hint shows as null rather
    // than as empty text.
    return value.isEmpty() ? Json() : Json(stdText(value));
}

// Adds the message as error to extra and keeps any other members given, e.g. lockedOut and
// retryAfterSeconds for a lockout.
FakeAnswer error(int status, const QString &message, Json extra = Json::object())
{
    extra["error"] = stdText(message);
    return FakeAnswer::json(extra, status);
}

FakeAnswer fieldError(const char *field, const QString &message)
{
    // Answers 422 with the message listed under its field: {"errors": {field: [message]}}.
    return FakeAnswer::json({{"errors", {{field, Json::array({stdText(message)})}}}}, 422);
}

// A 401 for a login that does not check out, kept apart from the 403 of wrongPassword, which
// answers a wrong password given while signed in.
FakeAnswer wrongLogin()
{
    return error(401, QStringLiteral("wrong login or password"));
}

FakeAnswer wrongPassword()
{
    return error(403, QStringLiteral("That password is not right."));
}

QString randomHex(int digits)
{
    // Each digit is drawn on its own from 0 to f, in lower case.
    QString result;
    for (int i = 0; i < digits; ++i)
        result += QString::number(QRandomGenerator::global()->bounded(16), 16);
    return result;
}

std::optional<qint64> number(const QString &value)
{
    bool ok = false;
    // Surrounding spaces are allowed, so " 7 " reads as 7; empty text or text that is not a whole
    // number gives nullopt.
    const qint64 result = value.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(result) : std::nullopt;
}

Json passwordJson(const FakeAccountEndpoints::Password &password)
{
    // The password's own text is never part of the answer; the creation IP is fixed and the update
    // fields are always null.
    return {{"id", password.id}, {"hint", orNull(password.hint)},
            {"createdAt", stdText(password.createdAt.toUTC().toString(Qt::ISODate))}, {"createdIp", "127.0.0.1"},
            {"updatedAt", nullptr}, {"updatedIp", nullptr}};
}

Json profileJson(const FakeAccountEndpoints::Account &account)
{
    Json passwords = Json::array();
    for (const auto &password : account.passwords)
        passwords.push_back(passwordJson(password));
    // Only the first security question is shown, and pictureSet says whether a current picture
    // exists.
    Json profile = {{"public_handle", nullptr}, {"public_nickname", nullptr}, {"passwords", passwords},
                    {"pictureSet", account.picture.has_value()}, {"email_1", orNull(account.email)},
                    {"phone_1", orNull(account.phone)},
                    {"question_1", account.questions.isEmpty() ? Json() : Json(stdText(account.questions.first()))}};
    // Members set through PATCH are laid over the built profile, so they can replace even the
    // fields computed above.
    profile.update(account.profile);
    return profile;
}

// The bytes of the multipart part named `name`, when the body has one.
std::optional<QByteArray> multipartPart(const RecordedRequest &request, const QByteArray &name)
{
    // An absent content type reads as empty and so has no boundary.
    const QByteArray type = request.header("content-type").value_or(QByteArray());
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return std::nullopt;
    // 9 is the length of boundary=; the rest of the header is taken as the boundary, and a quoted
    // one is cut to what lies between the quotes.
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype from = request.body.indexOf(delimiter);
    while (from >= 0) {
        // Each part starts after the delimiter and its CRLF and ends two bytes before the next
        // delimiter, which drops the CRLF before it. For --b CRLF headers CRLF CRLF DATA CRLF
        // --b--, start is 0+3+2 and the part yields DATA.
        const qsizetype start = from + delimiter.size() + 2;
        const qsizetype next = request.body.indexOf(delimiter, start);
        // The closing delimiter has no delimiter after it, so the loop ends there.
        if (next < 0)
            break;
        const QByteArray part = request.body.mid(start, next - start - 2);
        const qsizetype headersEnd = part.indexOf("\r\n\r\n");
        // The part headers must name the field in quotes; the content starts after the blank line.
        if (headersEnd >= 0 && part.left(headersEnd).contains("name=\"" + name + "\""))
            return part.mid(headersEnd + 4);
        from = next;
    }
    return std::nullopt;
}

} // namespace

FakeAccountEndpoints::FakeAccountEndpoints(FakeService &service)
{
    // Every route captures this, so the object must outlive the service's use of them.
    routeSignIn(service);
    routeProfile(service);
    routePictures(service);
    routePasswords(service);
    routeSocial(service);
}

qint64 FakeAccountEndpoints::addAccount(const QString &loginHandle, const QString &password)
{
    Account account;
    // User, password, device and token numbers come from counters that are never reset or reused.
    account.userId = m_nextUserId++;
    // The handle is stored as given; only signUp trims it.
    account.loginHandle = loginHandle;
    account.userKey = randomHex(64);
    account.passwords.append(Password{m_nextPasswordId++, password, QString(), QDateTime::currentDateTimeUtc()});
    m_accounts.insert(account.userId, account);
    return account.userId;
}

FakeAccountEndpoints::Account &FakeAccountEndpoints::account(qint64 userId)
{
    // operator[] adds an empty account when the id is unknown.
    return m_accounts[userId];
}

const FakeAccountEndpoints::Device *FakeAccountEndpoints::deviceWithToken(const QString &token) const
{
    // A revoked device keeps an empty token, so an empty token must never match.
    if (token.isEmpty())
        return nullptr;
    for (const Device &device : m_devices) {
        if (device.token == token)
            return &device;
    }
    return nullptr;
}

void FakeAccountEndpoints::revokeToken(const QString &token)
{
    for (Device &device : m_devices) {
        // The device stays registered, so it still counts as known when a sign-in decides how many
        // passwords are needed.
        if (device.token == token)
            device.token.clear();
    }
}

FakeAccountEndpoints::Account *FakeAccountEndpoints::accountFor(const Json &body)
{
    // The login number is the user id sent as text.
    const std::optional<qint64> userId = number(text(body, "loginNumber"));
    if (!userId || !m_accounts.contains(*userId))
        return nullptr;
    Account &account = m_accounts[*userId];
    // Deleted accounts are not found, and the handle is matched without regard to case or
    // surrounding spaces.
    if (account.deleted || account.loginHandle.compare(text(body, "loginHandle").trimmed(), Qt::CaseInsensitive) != 0)
        return nullptr;
    return &account;
}

FakeAccountEndpoints::Device &FakeAccountEndpoints::signInDevice(Account &account, const QString &androidId, const QString &platform)
{
    // The same hardware signed in to another account loses that token, leaving the live token for
    // this androidId with this account.
    for (Device &device : m_devices) {
        if (device.androidId == androidId && device.userId != account.userId)
            device.token.clear();
    }
    Device *device = nullptr;
    // An existing record for this account and hardware is reused, so its device id stays the same
    // across sign-ins.
    for (Device &known : m_devices) {
        if (known.androidId == androidId && known.userId == account.userId)
            device = &known;
    }
    if (!device) {
        // A new record starts with no token and not logged out by its owner.
        m_devices.append(Device{m_nextDeviceId++, account.userId, androidId, platform, QString(), false});
        device = &m_devices.last();
    }
    device->platform = platform;
    // Every sign-in replaces the token, so the token handed out before stops working.
    device->token = QStringLiteral("token-%1-%2").arg(m_nextToken++).arg(randomHex(8));
    return *device;
}

Json FakeAccountEndpoints::signInAnswer(const Device &device, bool withKey) const
{
    Json answer = {{"userId", device.userId}, {"deviceId", device.deviceId}, {"deviceToken", stdText(device.token)}};
    // Only key sign-in sends the account key back.
    if (withKey)
        answer["userKey"] = stdText(m_accounts.value(device.userId).userKey);
    return answer;
}

FakeAnswer FakeAccountEndpoints::signIn(const RecordedRequest &request)
{
    const Json body = request.json();
    Account *account = accountFor(body);
    if (!account)
        return wrongLogin();
    // A lockout answers 429, with the wait both in the body and in a Retry-After header, before
    // any password is checked.
    if (account->lockedOutSeconds) {
        FakeAnswer locked = error(429, QStringLiteral("locked out"), {{"lockedOut", true}, {"retryAfterSeconds", *account->lockedOutSeconds}});
        return locked.withHeader("Retry-After", QByteArray::number(*account->lockedOutSeconds));
    }
    // The first password comes from password and further ones from the morePasswords array; an
    // entry that is not a string counts as empty text.
    QStringList given{text(body, "password")};
    if (const Json *more = json::member(body, "morePasswords"); more && more->is_array()) {
        for (const Json &item : *more)
            given.append(item.is_string() ? json::toQString(item.get<std::string>()) : QString());
    }
    // The passwords given are right up to the first that is not one of the account's (or repeats one).
    QList<qint64> matched;
    // With passwords A and B, giving A, B, A matches A and B and stops at the repeat, leaving 2
    // matched of 3 given.
    for (const QString &typed : given) {
        const auto found = std::find_if(account->passwords.begin(), account->passwords.end(), [&](const Password &p) { return p.text == typed; });
        if (found == account->passwords.end() || matched.contains(found->id))
            break;
        matched.append(found->id);
    }
    // A wrong first password always gives the plain login error, however many passwords the
    // account asks for.
    if (matched.isEmpty())
        return wrongLogin();
    const QString androidId = text(body, "androidId");
    const bool known = std::any_of(m_devices.begin(), m_devices.end(), [&](const Device &d) { return d.androidId == androidId && d.userId == account->userId; });
    // A device this account has signed in on before, even one with a revoked token, needs one
    // password; a new one needs the account's newDevicePasswords.
    const int needed = known ? 1 : account->newDevicePasswords;
    if (matched.size() < given.size()) {
        // A wrong later password fails even when enough earlier ones were right; only accounts
        // needing two or more say which one failed, so 1 matched of 3 given reads Password 2.
        if (needed < 2)
            return wrongLogin();
        return error(401, QStringLiteral("wrong password"),
                     {{"passwordsNeeded", needed}, {"passwordsGiven", matched.size()},
                      {"detail", stdText(QStringLiteral("Password %1 is not one of this account's passwords.").arg(matched.size() + 1))}});
    }
    // All given passwords were right but too few, e.g. 1 where 2 are needed; right passwords
    // beyond the number needed are accepted.
    if (matched.size() < needed) {
        return error(401, QStringLiteral("more passwords needed"),
                     {{"passwordsNeeded", needed}, {"passwordsGiven", matched.size()},
                      {"detail", stdText(QStringLiteral("This account asks for %1 passwords on a new device.").arg(needed))}});
    }
    const bool taken = std::any_of(m_devices.begin(), m_devices.end(), [&](const Device &d) {
        return d.androidId == androidId && d.userId != account->userId && !d.token.isEmpty();
    });
    // Another account's live token on the same hardware blocks the sign-in with 409 unless
    // takeOver is true, in which case signInDevice clears that token.
    if (taken && !json::isTrue(body, "takeOver"))
        return error(409, QStringLiteral("this device is registered to another user"));
    return FakeAnswer::json(signInAnswer(signInDevice(*account, androidId, text(body, "platform")), false));
}

FakeAnswer FakeAccountEndpoints::keySignIn(const RecordedRequest &request)
{
    const Json body = request.json();
    // The user id is read with json::exactInt here, not parsed from text as in the password
    // sign-in.
    const std::optional<qint64> userId = json::exactInt(body, "userId");
    if (!userId || !m_accounts.contains(*userId) || m_accounts[*userId].deleted || m_accounts[*userId].userKey != text(body, "userKey"))
        return error(401, QStringLiteral("That account key is not right."));
    const QString androidId = text(body, "androidId");
    // Only this account's record for the hardware is checked for being logged out by its owner.
    for (const Device &device : m_devices) {
        if (device.androidId == androidId && device.userId == *userId && device.loggedOutByOwner)
            return FakeAnswer::json({{"loggedOutByOwner", true}}, 403);
    }
    return FakeAnswer::json(signInAnswer(signInDevice(m_accounts[*userId], androidId, text(body, "platform")), true));
}

FakeAnswer FakeAccountEndpoints::signUp(const RecordedRequest &request)
{
    const Json body = request.json();
    const QString handle = text(body, "publicHandle");
    // The public handle becomes the login handle, trimmed, and must be unique regardless of case,
    // deleted accounts included.
    if (handle.trimmed().isEmpty())
        return fieldError("publicHandle", QStringLiteral("Choose a login handle."));
    for (const Account &other : std::as_const(m_accounts)) {
        if (other.loginHandle.compare(handle.trimmed(), Qt::CaseInsensitive) == 0)
            return fieldError("publicHandle", QStringLiteral("That handle is taken."));
    }
    // The length is counted in QString units.
    if (text(body, "password").size() < 8)
        return fieldError("password", QStringLiteral("Use at least 8 characters."));
    const qint64 userId = addAccount(handle.trimmed(), text(body, "password"));
    Account &account = m_accounts[userId];
    account.email = text(body, "email");
    account.phone = text(body, "phone");
    // A new account signs its device in at once, without sending the account key.
    return FakeAnswer::json(signInAnswer(signInDevice(account, text(body, "androidId"), text(body, "platform")), false));
}

FakeService::Handler FakeAccountEndpoints::signedIn(std::function<FakeAnswer(const RecordedRequest &, Account &)> handler)
{
    // The wrapped handler gets a mutable account, so its changes stay for later requests; the
    // route's Json argument is not used.
    return [this, handler = std::move(handler)](const RecordedRequest &request, Json &) {
        const QByteArray authorization = request.header("authorization").value_or(QByteArray());
        // Anything but a Bearer token, or a token no device holds, is treated as not signed in.
        const Device *device = authorization.startsWith("Bearer ") ? deviceWithToken(QString::fromUtf8(authorization.mid(7))) : nullptr;
        if (!device || m_accounts.value(device->userId).deleted)
            return error(401, QStringLiteral("Sign in first."));
        Account &account = m_accounts[device->userId];
        // A suspended account is refused with a fixed body before the handler runs.
        if (account.suspended)
            return FakeAnswer::json({{"suspended", true}, {"suspendedUntil", nullptr}, {"reason", "spam"}}, 403);
        return handler(request, account);
    };
}

void FakeAccountEndpoints::routeSignIn(FakeService &service)
{
    service.route("POST", QStringLiteral("/api/device/signin"), [this](const RecordedRequest &request, Json &) { return signIn(request); });
    service.route("POST", QStringLiteral("/api/device/keysignin"), [this](const RecordedRequest &request, Json &) { return keySignIn(request); });
    service.route("POST", QStringLiteral("/api/device/register"), [this](const RecordedRequest &request, Json &) { return signUp(request); });
    // Social sign-in is a fixed answer registered in place of a handler.
    service.route("POST", QStringLiteral("/api/device/social"), error(503, QStringLiteral("Google sign-in is not switched on.")));
    // Only proves the token is live; nothing is recorded.
    service.route("POST", QStringLiteral("/api/device/opened"), signedIn([](const RecordedRequest &, Account &) { return FakeAnswer::empty(); }));
    service.route("POST", QStringLiteral("/api/device/logout"), [this](const RecordedRequest &request, Json &) {
        const QByteArray authorization = request.header("authorization").value_or(QByteArray());
        if (!authorization.startsWith("Bearer ") || !deviceWithToken(QString::fromUtf8(authorization.mid(7))))
            return error(401, QStringLiteral("Sign in first."));
        // Clears the token on the device that holds it; the device record stays.
        revokeToken(QString::fromUtf8(authorization.mid(7)));
        return FakeAnswer::empty();
    });
    service.route("GET", QStringLiteral("/api/user/key"), signedIn([](const RecordedRequest &, Account &account) {
        return FakeAnswer::json({{"userKey", stdText(account.userKey)}});
    }));
    service.route("POST", QStringLiteral("/api/user/practice-login"), signedIn([this](const RecordedRequest &request, Account &account) {
        const Json body = request.json();
        // The login number and handle sent must point to the signed-in account itself, and then
        // any of its passwords counts as right.
        if (accountFor(body) != &account)
            return FakeAnswer::json({{"ok", false}, {"reason", "not_your_account"}});
        const bool right = std::any_of(account.passwords.begin(), account.passwords.end(), [&](const Password &p) { return p.text == text(body, "password"); });
        return right ? FakeAnswer::json({{"ok", true}}) : FakeAnswer::json({{"ok", false}, {"reason", "wrong_password"}});
    }));
    service.route("POST", QStringLiteral("/api/recovery/questions"), [this](const RecordedRequest &request, Json &) {
        Account *account = accountFor(request.json());
        if (!account)
            return error(404, QStringLiteral("No account has that login number and handle."));
        Json questions = Json::array();
        for (const QString &question : account->questions)
            questions.push_back(stdText(question));
        return FakeAnswer::json({{"questions", questions}});
    });
    service.route("POST", QStringLiteral("/api/recovery/reset"), [this](const RecordedRequest &request, Json &) {
        const Json body = request.json();
        Account *account = accountFor(body);
        if (!account)
            return error(404, QStringLiteral("No account has that login number and handle."));
        // Each stored answer must match answer_1, answer_2 and so on, trimmed and regardless of
        // case; an account with no answers passes with any body.
        for (qsizetype i = 0; i < account->answers.size(); ++i) {
            if (text(body, "answer_" + std::to_string(i + 1)).trimmed().compare(account->answers[i], Qt::CaseInsensitive) != 0)
                return error(403, QStringLiteral("Those answers do not match."));
        }
        if (text(body, "password").size() < 8)
            return fieldError("password", QStringLiteral("Use at least 8 characters."));
        // All earlier passwords are dropped, and the new one gets a fresh id.
        account->passwords = {Password{m_nextPasswordId++, text(body, "password"), QString(), QDateTime::currentDateTimeUtc()}};
        return FakeAnswer::json({{"ok", true}});
    });
    service.route("GET", QStringLiteral("/api/handle/available"), [this](const RecordedRequest &request, Json &) {
        const QString handle = request.queryValue(QStringLiteral("handle")).value_or(QString());
        // Handles must be 2 to 64 letters, digits, dots, underscores or hyphens.
        if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9._-]{2,64}$")).match(handle).hasMatch())
            return FakeAnswer::json({{"available", false}, {"error", "Use 2 to 64 letters, numbers, dots, underscores or hyphens."}});
        // Deleted accounts still hold their handles.
        for (const Account &account : std::as_const(m_accounts)) {
            if (account.loginHandle.compare(handle, Qt::CaseInsensitive) == 0)
                return FakeAnswer::json({{"available", false}, {"error", "That handle is taken."}});
        }
        return FakeAnswer::json({{"available", true}});
    });
}

void FakeAccountEndpoints::routeProfile(FakeService &service)
{
    service.route("GET", QStringLiteral("/api/user"), signedIn([](const RecordedRequest &, Account &account) {
        return FakeAnswer::json(profileJson(account));
    }));
    service.route("PATCH", QStringLiteral("/api/user"), signedIn([](const RecordedRequest &request, Account &account) {
        const Json changes = request.json();
        if (!changes.is_object())
            return error(400, QStringLiteral("Send a JSON object."));
        // update merges the sent members into the stored ones at the top level and replaces keys
        // of the same name.
        account.profile.update(changes);
        return FakeAnswer::json(profileJson(account));
    }));
    service.route("GET", QStringLiteral("/api/user/visibility"), signedIn([](const RecordedRequest &, Account &account) {
        return FakeAnswer::json(account.visibility);
    }));
    service.route("PUT", QStringLiteral("/api/user/visibility/{what}"), signedIn([](const RecordedRequest &request, Account &account) {
        const Json body = request.json();
        const std::string what = stdText(request.params.value(QStringLiteral("what")));
        // The stored list keeps mode, which is null when absent, together with empty only and
        // except lists.
        Json list = {{"mode", body.value("mode", Json())}, {"only", Json::array()}, {"except", Json::array()}};
        // userIds are copied only for the modes only and except, into the list of that name; other
        // modes ignore them.
        if (const Json *ids = json::member(body, "userIds"); ids && (text(body, "mode") == QLatin1String("only") || text(body, "mode") == QLatin1String("except")))
            list[text(body, "mode") == QLatin1String("only") ? "only" : "except"] = *ids;
        account.visibility[what] = list;
        return FakeAnswer::json(list);
    }));
    service.route("POST", QStringLiteral("/api/user/delete"), signedIn([this](const RecordedRequest &request, Account &account) {
        const QString password = text(request.json(), "password");
        // With no password sent, the check is skipped; a wrong one answers 403.
        if (!password.isEmpty() && std::none_of(account.passwords.begin(), account.passwords.end(), [&](const Password &p) { return p.text == password; }))
            return wrongPassword();
        // The account stays in the map, marked deleted, and every device signed in to it loses its
        // token.
        account.deleted = true;
        for (Device &device : m_devices) {
            if (device.userId == account.userId)
                device.token.clear();
        }
        return FakeAnswer::empty();
    }));
}

void FakeAccountEndpoints::routePictures(FakeService &service)
{
    // Any signed-in caller may fetch any account's current picture by user id.
    service.route("GET", QStringLiteral("/api/users/{id}/picture"), signedIn([this](const RecordedRequest &request, Account &) {
        const std::optional<qint64> userId = number(request.params.value(QStringLiteral("id")));
        if (!userId || !m_accounts.contains(*userId) || !m_accounts[*userId].picture)
            return error(404, QStringLiteral("No picture."));
        // Sent back as image/jpeg, whatever the bytes are.
        return FakeAnswer::text(*m_accounts[*userId].picture, 200, "image/jpeg");
    }));
    service.route("POST", QStringLiteral("/api/user/picture"), signedIn([](const RecordedRequest &request, Account &account) {
        const std::optional<QByteArray> picture = multipartPart(request, "picture");
        if (!picture || picture->isEmpty())
            return fieldError("picture", QStringLiteral("Send a picture."));
        // Replacing or deleting the current picture first moves it to the end of the history.
        if (account.picture)
            account.pastPictures.append(*account.picture);
        account.picture = *picture;
        return FakeAnswer::json({{"pictureSet", true}});
    }));
    service.route("DELETE", QStringLiteral("/api/user/picture"), signedIn([](const RecordedRequest &, Account &account) {
        if (account.picture)
            account.pastPictures.append(*account.picture);
        account.picture.reset();
        return FakeAnswer::empty();
    }));
    service.route("GET", QStringLiteral("/api/user/picture/history"), signedIn([](const RecordedRequest &, Account &account) {
        Json pictures = Json::array();
        // History ids are 1-based positions, so deleting an entry shifts the ids of later ones
        // down by one; the timestamps are fixed.
        for (qsizetype i = 0; i < account.pastPictures.size(); ++i)
            pictures.push_back({{"id", i + 1}, {"usedAt", "2026-03-01T10:00:00Z"}, {"savedAt", "2026-03-01T09:00:00Z"},
                                {"mime", "image/jpeg"}, {"bytes", account.pastPictures[i].size()}});
        return FakeAnswer::json({{"pictures", pictures}});
    }));
    const auto pastIndex = [](const RecordedRequest &request, const Account &account) -> std::optional<qsizetype> {
        const std::optional<qint64> id = number(request.params.value(QStringLiteral("id")));
        // Ids 1 to the history size map to indexes 0 to size − 1, and anything else maps to
        // nullopt.
        return id && *id >= 1 && *id <= account.pastPictures.size() ? std::optional<qsizetype>(*id - 1) : std::nullopt;
    };
    service.route("GET", QStringLiteral("/api/user/picture/history/{id}"), signedIn([pastIndex](const RecordedRequest &request, Account &account) {
        const auto index = pastIndex(request, account);
        return index ? FakeAnswer::text(account.pastPictures[*index], 200, "image/jpeg") : error(404, QStringLiteral("No such picture."));
    }));
    service.route("POST", QStringLiteral("/api/user/picture/history/{id}/use"), signedIn([pastIndex](const RecordedRequest &request, Account &account) {
        const auto index = pastIndex(request, account);
        if (!index)
            return error(404, QStringLiteral("No such picture."));
        // The past picture is copied in; the current one is not moved to the history, and the
        // entry stays.
        account.picture = account.pastPictures[*index];
        return FakeAnswer::json({{"pictureSet", true}});
    }));
    service.route("DELETE", QStringLiteral("/api/user/picture/history/{id}"), signedIn([pastIndex](const RecordedRequest &request, Account &account) {
        const auto index = pastIndex(request, account);
        if (!index)
            return error(404, QStringLiteral("No such picture."));
        account.pastPictures.removeAt(*index);
        return FakeAnswer::empty();
    }));
}

void FakeAccountEndpoints::routePasswords(FakeService &service)
{
    const auto listed = [](const Account &account) {
        Json passwords = Json::array();
        for (const auto &password : account.passwords)
            passwords.push_back(passwordJson(password));
        return FakeAnswer::json({{"passwords", passwords}});
    };
    service.route("GET", QStringLiteral("/api/user/passwords"), signedIn([listed](const RecordedRequest &, Account &account) { return listed(account); }));
    service.route("POST", QStringLiteral("/api/user/passwords"), signedIn([this](const RecordedRequest &request, Account &account) {
        const Json body = request.json();
        // Adding a password needs the same minimum of 8 as sign-up.
        if (text(body, "password").size() < 8)
            return fieldError("password", QStringLiteral("Use at least 8 characters."));
        account.passwords.append(Password{m_nextPasswordId++, text(body, "password"), text(body, "hint"), QDateTime::currentDateTimeUtc()});
        return FakeAnswer::json(passwordJson(account.passwords.last()));
    }));
    service.route("POST", QStringLiteral("/api/user/passwords/check"), signedIn([](const RecordedRequest &request, Account &account) {
        for (const auto &password : account.passwords) {
            // Gives the first stored password with that text, marked as a match.
            if (password.text == text(request.json(), "password")) {
                Json answer = passwordJson(password);
                answer["match"] = true;
                return FakeAnswer::json(answer);
            }
        }
        return FakeAnswer::json({{"match", false}});
    }));
    const auto find = [](const RecordedRequest &request, Account &account) {
        const std::optional<qint64> id = number(request.params.value(QStringLiteral("id")));
        // A missing or non-numeric id matches no password, so the result is end().
        return std::find_if(account.passwords.begin(), account.passwords.end(), [&](const Password &p) { return id && p.id == *id; });
    };
    service.route("PATCH", QStringLiteral("/api/user/passwords/{id}"), signedIn([find](const RecordedRequest &request, Account &account) {
        const auto password = find(request, account);
        if (password == account.passwords.end())
            return error(404, QStringLiteral("No such password."));
        // Changing a hint needs that password's own text; the hint sent then replaces the stored
        // one.
        if (password->text != text(request.json(), "password"))
            return wrongPassword();
        password->hint = text(request.json(), "hint");
        return FakeAnswer::json(passwordJson(*password));
    }));
    service.route("DELETE", QStringLiteral("/api/user/passwords/{id}"), signedIn([find](const RecordedRequest &request, Account &account) {
        const auto password = find(request, account);
        if (password == account.passwords.end())
            return error(404, QStringLiteral("No such password."));
        // The last password cannot be removed, and this is checked before any proof.
        if (account.passwords.size() == 1)
            return error(409, QStringLiteral("An account keeps at least one password."));
        const Json body = request.json();
        bool proven = false;
        // When a password member is sent, only it counts, even if it is wrong and known is also
        // sent.
        if (json::member(body, "password")) {
            proven = password->text == text(body, "password");
        } else if (const Json *known = json::member(body, "known"); known && known->is_array() && !known->empty()) {
            // Otherwise every entry in known must be the text of some other password of the
            // account: with passwords A, B and C, deleting B with known [A, C] is proven, but with
            // [B] it is not.
            proven = std::all_of(known->begin(), known->end(), [&](const Json &typed) {
                return std::any_of(account.passwords.begin(), account.passwords.end(), [&](const Password &other) {
                    return other.id != password->id && typed.is_string() && other.text == json::toQString(typed.get<std::string>());
                });
            });
        }
        if (!proven)
            return wrongPassword();
        // erase uses the iterator found above, so the password deleted is the one named by id.
        account.passwords.erase(password);
        return FakeAnswer::empty();
    }));
}

void FakeAccountEndpoints::routeSocial(FakeService &service)
{
    service.route("GET", QStringLiteral("/api/user/social"), signedIn([](const RecordedRequest &, Account &) {
        return FakeAnswer::json({{"logins", Json::array()}});
    }));
    service.route("POST", QStringLiteral("/api/user/social"), signedIn([](const RecordedRequest &, Account &) {
        return error(503, QStringLiteral("Google sign-in is not switched on."));
    }));
    // One handler answers both unlink routes and always succeeds.
    const auto unlinked = signedIn([](const RecordedRequest &, Account &) { return FakeAnswer::empty(); });
    service.route("DELETE", QStringLiteral("/api/user/social/{provider}"), unlinked);
    service.route("DELETE", QStringLiteral("/api/user/social/{provider}/{id}"), unlinked);
}

} // namespace yorbi::test
