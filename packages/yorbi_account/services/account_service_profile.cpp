// The calls on the signed-in member's own account: profile, pictures, who-can-see lists,
// passwords, linked providers and deletion.
#include "yorbi_account/services/account_service.h"

#include "yorbi_account/services/account_body.h"
#include "yorbi_account/services/social_providers.h"
#include "yorbi_account/services/within_limit.h"
#include "yorbi_api_client/services/shared_http.h"
#include "yorbi_api_client/services/shared_http_io.h"

#include <QRandomGenerator>

namespace yorbi {

using namespace account_body;

namespace {

// A picture fetch gets one attempt within 60 s; withinLimit bounds the whole upload read to 120 s.
constexpr std::chrono::seconds pictureLimit{60};
constexpr std::chrono::seconds uploadLimit{120};

QString id(qint64 value)
{
    return QString::number(value);
}

// An empty QString here means no value and becomes JSON null.
Json textOrNull(const QString &value)
{
    return value.isEmpty() ? Json() : text(value);
}

QByteArray multipartBoundary()
{
    // The boundary is a random 64-bit number in hexadecimal after a fixed prefix, so it changes
    // with every upload.
    return "yorbi-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

QByteArray pictureForm(const QByteArray &boundary, const QByteArray &bytes)
{
    // Builds one multipart part named picture with CRLF line ends, closed by the boundary followed
    // by two dashes; the filename is fixed whatever the bytes hold.
    return "--" + boundary + "\r\n"
           "Content-Disposition: form-data; name=\"picture\"; filename=\"picture.jpg\"\r\n"
           "Content-Type: application/octet-stream\r\n\r\n"
           + bytes + "\r\n--" + boundary + "--\r\n";
}

} // namespace

QCoro::Task<Json> AccountService::user(QString deviceToken)
{
    co_return co_await m_client.get(QString::fromLatin1("/api/user"), deviceToken);
}

QCoro::Task<ServerProfile> AccountService::profile(QString deviceToken)
{
    // Uses the same /api/user answer as user() and maps it through ServerProfile::fromJson, which
    // does not fail on bad values.
    co_return ServerProfile::fromJson(co_await user(deviceToken));
}

QCoro::Task<Json> AccountService::updateUser(QString deviceToken, Json changes)
{
    co_return co_await m_client.send(methodPatch, QString::fromLatin1("/api/user"), std::move(changes), deviceToken);
}

QCoro::Task<std::optional<QByteArray>> AccountService::fetchBytes(QString deviceToken, QString path)
{
    HttpHeaders headers;
    // An empty token leaves out the bearer header, so the fetch can be made without a device
    // token.
    if (!deviceToken.isEmpty())
        headers.append({"Authorization", "Bearer " + deviceToken.toUtf8()});
    headers.append(ApiClient::identityHeaders());
    HttpRequest request{methodGet, m_client.uri(path), headers, {}};
    // Goes straight to the shared HTTP client rather than through m_client's helpers, so exactly
    // one request is sent within pictureLimit.
    const HttpAnswer answer = co_await SharedHttp::client().send(std::move(request), pictureLimit);
    // Status 200 gives the raw bytes, and 404 means there is no picture rather than an error.
    if (answer.status == 200)
        co_return answer.body;
    if (answer.status == 404)
        co_return std::nullopt;
    // Any other status is first handed to m_client.body; if that returns, the unexpected-answer
    // error follows, so no other status ever yields bytes.
    m_client.body(answer, deviceToken);
    throw ApiException::unexpectedAnswerError();
}

QCoro::Task<std::optional<QByteArray>> AccountService::picture(QString deviceToken, qint64 userId)
{
    co_return co_await fetchBytes(deviceToken, QString::fromLatin1("/api/users/%1/picture").arg(userId));
}

QCoro::Task<> AccountService::uploadPicture(QString deviceToken, QByteArray bytes)
{
    const QByteArray boundary = multipartBoundary();
    const QByteArray form = pictureForm(boundary, bytes);
    const QUrl url = m_client.uri(QStringLiteral("/api/user/picture"));
    // The lambda captures copies of the url, token, boundary and form, so every request it builds
    // is identical and independent of this coroutine's locals.
    ApiClient::Attempt attempt = [url, deviceToken, boundary, form] {
        HttpHeaders headers = ApiClient::headers(deviceToken, false);
        // The Content-Type must name the same boundary that pictureForm wrote, or the parts cannot
        // be split.
        headers.append({"Content-Type", "multipart/form-data; boundary=" + boundary});
        return HttpRequest{methodPost, url, headers, form};
    };
    co_await withinLimit(m_client.read(std::move(attempt), deviceToken, false), uploadLimit);
}

QCoro::Task<> AccountService::removePicture(QString deviceToken)
{
    co_await m_client.sendEmpty(methodDelete, QString::fromLatin1("/api/user/picture"), deviceToken);
}

QCoro::Task<QList<PastPicture>> AccountService::pastPictures(QString deviceToken)
{
    const Json answer = co_await m_client.get(QString::fromLatin1("/api/user/picture/history"), deviceToken);
    // A missing pictures key gives an empty list.
    co_return PastPicture::listFrom(answer.value("pictures", Json()));
}

QCoro::Task<std::optional<QByteArray>> AccountService::pastPicture(QString deviceToken, qint64 pictureId)
{
    // Shares fetchBytes with picture(), so a missing past picture also reads as nothing.
    co_return co_await fetchBytes(deviceToken, QString::fromLatin1("/api/user/picture/history/") + id(pictureId));
}

QCoro::Task<Json> AccountService::usePastPicture(QString deviceToken, qint64 pictureId)
{
    // An empty JSON object is posted as the body.
    co_return co_await m_client.post(QString::fromLatin1("/api/user/picture/history/%1/use").arg(pictureId), Json::object(), deviceToken);
}

QCoro::Task<> AccountService::deletePastPicture(QString deviceToken, qint64 pictureId)
{
    co_await m_client.sendEmpty(methodDelete, QString::fromLatin1("/api/user/picture/history/") + id(pictureId), deviceToken);
}

QCoro::Task<QMap<QString, VisibilityList>> AccountService::visibilityLists(QString deviceToken)
{
    const Json answer = co_await m_client.get(QString::fromLatin1("/api/user/visibility"), deviceToken);
    // Each key is fixed, and a section missing from the answer gives empty lists; the mode texts
    // passed in are not kept by fromJson.
    co_return QMap<QString, VisibilityList>{
        {QStringLiteral("picture"), VisibilityList::fromJson(answer.value("picture", Json()), QStringLiteral("everyone"))},
        {QStringLiteral("lastOnline"), VisibilityList::fromJson(answer.value("lastOnline", Json()), QStringLiteral("friends"))},
        {QStringLiteral("deviceOnline"), VisibilityList::fromJson(answer.value("deviceOnline", Json()), QStringLiteral("friends"))}};
}

QCoro::Task<VisibilityList> AccountService::setVisibility(QString deviceToken, QString what, QString mode, QList<qint64> userIds)
{
    // Ids go out in the given order, and an empty list sends an empty array.
    Json ids = Json::array();
    for (qint64 userId : userIds)
        ids.push_back(userId);
    const Json body = {{"mode", text(mode)}, {"userIds", ids}};
    // what is appended to the path as given; for example, picture gives
    // /api/user/visibility/picture.
    const Json answer = co_await m_client.send(methodPut, QString::fromLatin1("/api/user/visibility/") + what, body, deviceToken);
    // The answer itself is read as the list object.
    co_return VisibilityList::fromJson(answer, mode);
}

QCoro::Task<QList<AccountPassword>> AccountService::passwords(QString deviceToken)
{
    const Json answer = co_await m_client.get(QString::fromLatin1("/api/user/passwords"), deviceToken);
    co_return AccountPassword::listFrom(answer.value("passwords", Json()));
}

QCoro::Task<bool> AccountService::hasPasswords(QString deviceToken)
{
    const Json answer = co_await m_client.get(QString::fromLatin1("/api/user/passwords"), deviceToken);
    const Json *list = json::member(answer, "passwords");
    // True only for a non-empty passwords array; a missing key or a non-array gives false.
    co_return list && list->is_array() && !list->empty();
}

QCoro::Task<AccountPassword> AccountService::addPassword(QString deviceToken, QString hint, QString password)
{
    // hint starts as null and putFilled replaces it only when filled, so a blank hint is sent as
    // null rather than left out.
    Json body = {{"password", text(password)}, {"hint", nullptr}};
    putFilled(body, "hint", hint);
    const Json answer = co_await m_client.post(QString::fromLatin1("/api/user/passwords"), body, deviceToken);
    if (std::optional<AccountPassword> added = AccountPassword::fromJson(answer))
        co_return *added;
    // When the answer holds no readable password, the result is built locally with id 0, the hint
    // as given and the current time as createdAt.
    AccountPassword added;
    added.hint = hint;
    added.createdAt = platform::Clock::instance().now().toLocalTime();
    co_return added;
}

QCoro::Task<> AccountService::removePassword(QString deviceToken, qint64 passwordId, std::optional<QString> password, QStringList known)
{
    Json body = Json::object();
    // A given password takes precedence; known is sent, possibly as an empty array, only when no
    // password is given.
    if (password) {
        body["password"] = text(*password);
    } else {
        body["known"] = Json::array();
        for (const QString &typed : known)
            body["known"].push_back(text(typed));
    }
    // The body travels with the DELETE request.
    co_await m_client.sendEmpty(methodDelete, QString::fromLatin1("/api/user/passwords/") + id(passwordId), deviceToken, body);
}

QCoro::Task<std::optional<AccountPassword>> AccountService::setPasswordHint(QString deviceToken, qint64 passwordId, QString hint,
                                                                            QString password)
{
    // The hint is trimmed here, and a blank one is sent as null.
    const Json body = {{"password", text(password)}, {"hint", textOrNull(hint.trimmed())}};
    const Json answer = co_await m_client.send(methodPatch, QString::fromLatin1("/api/user/passwords/") + id(passwordId), body, deviceToken);
    // Gives nothing when the answer holds no readable password.
    co_return AccountPassword::fromJson(answer);
}

QCoro::Task<std::optional<AccountPassword>> AccountService::checkPassword(QString deviceToken, QString password)
{
    const Json body = {{"password", text(password)}};
    const Json answer = co_await m_client.post(QString::fromLatin1("/api/user/passwords/check"), body, deviceToken);
    // match must be true; even then the result is nothing when the answer carries no readable
    // password.
    if (!json::isTrue(answer, "match"))
        co_return std::nullopt;
    co_return AccountPassword::fromJson(answer);
}

QCoro::Task<QList<SocialLogin>> AccountService::socialLogins(QString deviceToken)
{
    const Json answer = co_await m_client.get(QString::fromLatin1("/api/user/social"), deviceToken);
    QList<SocialLogin> logins;
    const Json *list = json::member(answer, "logins");
    if (!list || !list->is_array())
        co_return logins;
    for (const Json &entry : *list) {
        // Entries without a provider text are skipped; the id is read with json::exactInt, and the
        // email stays optional.
        if (const std::optional<QString> provider = json::optString(entry, "provider"))
            logins.append(SocialLogin{*provider, json::exactInt(entry, "id"), json::optString(entry, "email")});
    }
    co_return logins;
}

QCoro::Task<AccountService::LinkedSocial> AccountService::linkSocial(QString deviceToken, QString provider, QString providerToken)
{
    Json body = {{"provider", text(provider)}, {"token", text(providerToken)}};
    // As in socialSignIn, AppleToken::codeFor may add keys, overwriting any key of the same name.
    body.update(AppleToken::codeFor(provider, providerToken));
    const Json answer = co_await m_client.post(QString::fromLatin1("/api/user/social"), std::move(body), deviceToken);
    co_return LinkedSocial{json::optString(answer, "email"), json::exactInt(answer, "id")};
}

QCoro::Task<> AccountService::unlinkSocial(QString deviceToken, QString provider, std::optional<qint64> linkId)
{
    QString path = QStringLiteral("/api/user/social/") + provider;
    // Without an id the whole provider is targeted, as in /api/user/social/apple; with id 7 the
    // path becomes /api/user/social/apple/7.
    if (linkId)
        path += QLatin1Char('/') + id(*linkId);
    co_await m_client.sendEmpty(methodDelete, path, deviceToken);
}

QCoro::Task<> AccountService::deleteAccount(QString deviceToken, std::optional<QString> password)
{
    Json body = Json::object();
    // An absent or empty password leaves the body as an empty object.
    if (password && !password->isEmpty())
        body["password"] = text(*password);
    co_await m_client.sendEmpty(methodPost, QString::fromLatin1("/api/user/delete"), deviceToken, body);
}

} // namespace yorbi
