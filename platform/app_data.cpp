/*
 * Builds the application-data folder under the generic data location from the application's
 * organisation and application names, with fixed names where those are unset. The folder is
 * created on every call.
 */
#include "platform/app_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace yorbi::platform {

QString AppData::folder()
{
    QString org = QCoreApplication::organizationName();
    QString app = QCoreApplication::applicationName();
    if (org.isEmpty())
        org = organisation;
    // Qt reports the executable's file name when no application name was set, so that name counts
    // as unset too.
    if (app.isEmpty() || app == QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1))
        app = application;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1Char('/') + org + QLatin1Char('/') + app;
    QDir().mkpath(folder);
    return folder;
}

QString AppData::path(const QString &fileName)
{
    return folder() + QLatin1Char('/') + fileName;
}

} // namespace yorbi::platform
