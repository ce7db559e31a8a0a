/*
 * Loads the preferences file into the held JSON object and writes each changed object back through
 * QSaveFile. reload() sets m_unreadableFileInPlace, which persist() checks so that a file the
 * store could neither parse nor move aside is never replaced.
 */
#include "platform/json_preferences_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace yorbi::platform {

JsonPreferencesStore::JsonPreferencesStore(QString filePath)
    : m_filePath(std::move(filePath))
{
    reload();
}

void JsonPreferencesStore::reload()
{
    // Reset first, so a missing or failed file leaves an empty object and clears any earlier flag.
    m_values = Json::object();
    m_unreadableFileInPlace = false;
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadableFileInPlace = true;
        qDebug().noquote() << QStringLiteral("preferences: cannot read ") + m_filePath;
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    std::optional<Json> parsed = json::parse(bytes);
    // Valid JSON that is not an object, such as an array, is treated as unreadable too.
    if (parsed && parsed->is_object()) {
        m_values = std::move(*parsed);
        return;
    }
    // The aside name ends in the UTC time to the millisecond, so files moved aside at different
    // moments get different names.
    const QString aside = m_filePath + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (QFile::rename(m_filePath, aside)) {
        qDebug().noquote() << QStringLiteral("preferences: unreadable file moved to ") + aside;
    } else {
        m_unreadableFileInPlace = true;
        qDebug().noquote() << QStringLiteral("preferences: unreadable file could not be moved aside");
    }
}

bool JsonPreferencesStore::persist(const Json &next)
{
    // The folder is created even when the flag below then refuses the write.
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    // An unreadable file that could not be moved aside is kept as it is, not overwritten.
    if (m_unreadableFileInPlace)
        return false;
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = json::dump(next);
    // A short write is cancelled so the existing file stays whole; commit() replaces it only after
    // every byte is written.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace yorbi::platform
