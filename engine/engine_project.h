#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace yorbi::engine {

// Where the engine finds its files. The paths are relative to the folder that holds the program.
struct EngineProject
{
    QString assetsPath;
    QString icuDataPath;
    QString modulePath;
    QByteArray entrypoint; // empty: the application's main
    QList<QByteArray> entryArguments;

    // The project of a data folder beside the program: its assets, ICU data file and app module.
    static EngineProject fromDataFolder(const QString &folder);

    // A project path resolved against `programFolder`.
    static QString resolve(const QString &programFolder, const QString &relativePath);
};

} // namespace yorbi::engine
