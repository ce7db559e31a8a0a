#include "yorbi_api_client/services/device_id.h"

#include "platform/preferences_store.h"

#include <QRandomGenerator>

namespace yorbi {

namespace {

QString &loadedId()
{
    static QString id;
    return id;
}

} // namespace

QString DeviceId::platform;

const QString &DeviceId::id()
{
    return loadedId();
}

QCoro::Task<QString> DeviceId::load()
{
    // Copies: QCoro's return_value moves from a non-const lvalue, which would empty the stored id.
    if (!loadedId().isEmpty())
        co_return QString(loadedId());
    co_await loadServerKey();
    try {
        platform::PreferencesStore &store = platform::PreferencesStore::instance();
        const QString stored = store.getString(storeKey).value_or(QString());
        if (!stored.isEmpty()) {
            loadedId() = stored;
            co_return stored;
        }
        const QString fresh = generate();
        if (store.setString(storeKey, fresh)) {
            loadedId() = fresh;
            co_return fresh;
        }
    } catch (const std::exception &) {
        // Falls through to an id for this run only.
    }
    loadedId() = generate();
    co_return QString(loadedId());
}

QString DeviceId::generate()
{
    static const char digits[] = "0123456789abcdef";
    QString id;
    for (int i = 0; i < 16; ++i)
        id.append(QLatin1Char(digits[QRandomGenerator::system()->bounded(16)]));
    return id;
}

QCoro::Task<> DeviceId::loadServerKey()
{
    co_return;
}

} // namespace yorbi
