/*
 * Builds the request bodies for sign-in, sign-up, recovery and the device calls, sends them
 * through the ApiClient, and turns the answers into typed results. Each sign-in variant starts its
 * body with signInStart and finishes through accountFrom, which insists on both ids in the answer.
 * Optional fields go through putFilled, so blank values are left out rather than sent empty.
 * Answers of the wrong shape throw the client's unexpected-answer error.
 */
#include "yorbi_account/services/account_service.h"

#include "yorbi_account/services/account_body.h"
#include "yorbi_account/services/social_providers.h"

namespace yorbi {

using namespace account_body;

namespace account_body {

void putFilled(Json &body, std::string_view key, const QString &value)
{
    if (ApiClient::filled(value))
        body[std::string(key)] = json::toStd(value);
}

} // namespace account_body

namespace {

// The location keys of sign-in bodies: this build has no location source, so none.
Json here()
{
    return Json::object();
}

Json signInStart(const QString &androidId)
{
    // Every sign-in body begins with the device's androidId; the location object merged in after
    // it is empty and adds no keys.
    Json body = {{"androidId", text(androidId)}};
    body.update(here());
    return body;
}

} // namespace

DeviceAccount AccountService::accountFrom(const Json &answer)
{
    const std::optional<qint64> userId = ApiClient::asInt(answer.value("userId", Json()));
    const std::optional<qint64> deviceId = ApiClient::asInt(answer.value("deviceId", Json()));
    // A sign-in answer that lacks either id cannot form a DeviceAccount, so it fails instead of
    // defaulting the ids to zero.
    if (!userId || !deviceId)
        throw ApiException::unexpectedAnswerError();
    return DeviceAccount{*userId, *deviceId, json::stringOr(answer, "deviceToken"), json::stringOr(answer, "userKey")};
}

QCoro::Task<DeviceAccount> AccountService::keySignIn(QString androidId, QString platform, qint64 userId, QString userKey)
{
    Json body = signInStart(androidId);
    // userKey is sent even when empty, whereas a blank platform is left out by putFilled.
    body["userId"] = userId;
    body["userKey"] = text(userKey);
    putFilled(body, "platform", platform);
    co_return accountFrom(co_await m_client.post(QString::fromLatin1("/api/device/keysignin"), std::move(body)));
}

QCoro::Task<DeviceAccount> AccountService::signIn(QString androidId, QString loginHandle, QString loginNumber,
                                                  QStringList morePasswords, QString password, QString platform, bool takeOver)
{
    Json body = signInStart(androidId);
    // The handle and number are trimmed, but the passwords keep any spaces they were given.
    body["loginNumber"] = text(loginNumber.trimmed());
    body["loginHandle"] = text(loginHandle.trimmed());
    body["password"] = text(password);
    // An empty morePasswords list leaves the key out entirely rather than sending an empty array.
    if (!morePasswords.isEmpty()) {
        Json more = Json::array();
        for (const QString &extra : morePasswords)
            more.push_back(text(extra));
        body["morePasswords"] = std::move(more);
    }
    putFilled(body, "platform", platform);
    // takeOver is sent only when true; false leaves the key out.
    if (takeOver)
        body["takeOver"] = true;
    co_return accountFrom(co_await m_client.post(QString::fromLatin1("/api/device/signin"), std::move(body)));
}

QCoro::Task<DeviceAccount> AccountService::registerAccount(QString androidId, QString email, QString password, QString phone,
                                                           QString platform, QString publicHandle)
{
    Json body = signInStart(androidId);
    // Every sign-up field is optional here, so a body with all fields blank holds only androidId.
    putFilled(body, "publicHandle", publicHandle);
    putFilled(body, "platform", platform);
    putFilled(body, "email", email);
    putFilled(body, "phone", phone);
    putFilled(body, "password", password);
    co_return accountFrom(co_await m_client.post(QString::fromLatin1("/api/device/register"), std::move(body)));
}

QCoro::Task<DeviceAccount> AccountService::socialSignIn(QString androidId, QString platform, QString provider, QString token,
                                                        SocialSignUpDetails signUp, bool takeOver)
{
    Json body = {{"provider", text(provider)}, {"token", text(token)}};
    // update overwrites keys of the same name, so keys merged later win over those from
    // AppleToken::codeFor and the initial provider and token.
    body.update(AppleToken::codeFor(provider, token));
    body.update(signInStart(androidId));
    putFilled(body, "platform", platform);
    if (takeOver)
        body["takeOver"] = true;
    putFilled(body, "publicHandle", signUp.publicHandle);
    putFilled(body, "email", signUp.email);
    putFilled(body, "password", signUp.password);
    putFilled(body, "phone", signUp.phone);
    co_return accountFrom(co_await m_client.post(QString::fromLatin1("/api/device/social"), std::move(body)));
}

QCoro::Task<> AccountService::reportOpened(QString deviceToken)
{
    // The empty location object goes as the body.
    co_await m_client.sendEmpty(methodPost, QString::fromLatin1("/api/device/opened"), deviceToken, here());
}

QCoro::Task<QString> AccountService::accountKey(QString deviceToken)
{
    const Json answer = co_await m_client.get(QString::fromLatin1("/api/user/key"), deviceToken);
    const std::optional<QString> key = json::optString(answer, "userKey");
    // A missing key, a non-string value or any length other than 64 characters counts as an
    // unexpected answer.
    if (!key || key->size() != 64)
        throw ApiException::unexpectedAnswerError();
    co_return *key;
}

QCoro::Task<std::optional<QString>> AccountService::practiceLogin(QString deviceToken, QString loginHandle, QString loginNumber,
                                                                  QString password)
{
    const Json body = {{"loginNumber", text(loginNumber.trimmed())}, {"loginHandle", text(loginHandle.trimmed())},
                       {"password", text(password)}};
    const Json answer = co_await m_client.post(QString::fromLatin1("/api/user/practice-login"), body, deviceToken);
    // Any answer without a true ok is a failure; when it also carries no reason, the reason
    // reported is not_your_account.
    if (json::isTrue(answer, "ok"))
        co_return std::nullopt;
    co_return json::stringOr(answer, "reason", QString::fromLatin1("not_your_account"));
}

QCoro::Task<> AccountService::logout(QString deviceToken)
{
    co_await m_client.sendEmpty(methodPost, QString::fromLatin1("/api/device/logout"), deviceToken);
}

QCoro::Task<QStringList> AccountService::recoveryQuestions(QString loginHandle, QString loginNumber)
{
    const Json body = {{"loginNumber", text(loginNumber.trimmed())}, {"loginHandle", text(loginHandle.trimmed())}};
    const Json answer = co_await m_client.post(QString::fromLatin1("/api/recovery/questions"), body);
    const Json *questions = json::member(answer, "questions");
    if (!questions || !questions->is_array())
        throw ApiException::unexpectedAnswerError();
    QStringList result;
    for (const Json &question : *questions)
        result.append(question.is_string() ? json::toQString(question.get<std::string>()) : QString::fromUtf8(json::dump(question)));
    co_return result;
}

QCoro::Task<Json> AccountService::recover(QStringList answers, QString loginHandle, QString loginNumber, QString password)
{
    Json body = {{"loginNumber", text(loginNumber.trimmed())}, {"loginHandle", text(loginHandle.trimmed())}};
    // Answers are numbered from one, so the first becomes answer_1 and the third becomes answer_3.
    for (qsizetype i = 0; i < answers.size(); ++i)
        body["answer_" + std::to_string(i + 1)] = text(answers[i]);
    body["password"] = text(password);
    // The raw answer is returned without any typing.
    co_return co_await m_client.post(QString::fromLatin1("/api/recovery/reset"), std::move(body));
}

QCoro::Task<AccountService::HandleCheck> AccountService::handleAvailable(QString handle)
{
    // The handle goes as a query parameter, and the request is sent with an empty device token.
    const ApiClient::Query query{{QStringLiteral("handle"), handle}};
    const Json answer = co_await m_client.get(QString::fromLatin1("/api/handle/available"), QString(), query);
    // A missing available key reads as false, so an unexpected answer counts as not available.
    const HandleCheck check{json::isTrue(answer, "available"), json::optString(answer, "error")};
    co_return check;
}

} // namespace yorbi
