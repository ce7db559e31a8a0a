/*
 * Builds the default project paths under a data folder, and resolves project paths against the
 * program's folder with . and .. segments removed.
 */
#include "engine/engine_project.h"

#include <QDir>

namespace yorbi::engine {

EngineProject EngineProject::fromDataFolder(const QString &folder)
{
    EngineProject project;
    project.assetsPath = folder + QStringLiteral("/assets");
    project.icuDataPath = folder + QStringLiteral("/icudtl.dat");
    project.modulePath = folder + QStringLiteral("/app.so");
    return project;
}

QString EngineProject::resolve(const QString &programFolder, const QString &relativePath)
{
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(relativePath));
}

} // namespace yorbi::engine
