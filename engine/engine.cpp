/*
 * Loads the application module as a shared library, looks up its entry symbol and calls it with
 * the project's arguments to get the root view. Any failing step leaves an error message and no
 * view. The engine also keeps one plugin registrar per name in registration order. It merges
 * redraw requests into one queued frame, and that frame runs the next-frame callback once.
 */
#include "engine/engine.h"

#include "engine/app_module_entry.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMetaObject>

namespace yorbi::engine {

Engine::Engine(const EngineProject &project, const QString &programFolder)
{
    const QString modulePath = EngineProject::resolve(programFolder, project.modulePath);
    // The data folder is the module's own folder; checking it first means a missing folder reports
    // that, not a load error.
    const QString dataFolder = QFileInfo(modulePath).absolutePath();
    if (!QDir(dataFolder).exists()) {
        m_error = QStringLiteral("engine: data folder not found: ") + dataFolder;
        return;
    }
    m_module.setFileName(modulePath);
    if (!m_module.load()) {
        m_error = QStringLiteral("engine: cannot load ") + modulePath + QStringLiteral(": ") + m_module.errorString();
        return;
    }
    auto entry = reinterpret_cast<YorbiAppEntry>(m_module.resolve(appEntrySymbol));
    if (!entry) {
        m_error = QStringLiteral("engine: ") + modulePath + QStringLiteral(" has no application entry");
        return;
    }
    // The vector and its pointers last only until the constructor returns, so the entry must copy
    // whatever it keeps.
    std::vector<const char *> values;
    for (const QByteArray &argument : project.entryArguments)
        values.push_back(argument.constData());
    const YorbiEntryArguments arguments{int(values.size()), values.data()};
    m_view = entry(&arguments);
    if (!m_view)
        m_error = QStringLiteral("engine: the application did not build a view");
}

Engine::~Engine()
{
    // m_view is a QPointer, so it reads null if the view was already deleted elsewhere, and
    // deleting null does nothing.
    delete m_view.data();
    // The module stays mapped: its code may still be referenced by Qt's static data at exit.
}

PluginRegistrar &Engine::registrarForPlugin(const QString &name)
{
    for (auto &registrar : m_registrars) {
        if (registrar->name() == name)
            return *registrar;
    }
    m_registrars.push_back(std::make_unique<PluginRegistrar>(name));
    return *m_registrars.back();
}

QStringList Engine::pluginNames() const
{
    QStringList names;
    for (const auto &registrar : m_registrars)
        names.append(registrar->name());
    return names;
}

void Engine::setNextFrameCallback(std::function<void()> callback)
{
    m_nextFrame = std::move(callback);
}

void Engine::forceRedraw()
{
    // Several calls before the frame runs queue only one drawFrame.
    if (m_framePending)
        return;
    m_framePending = true;
    QMetaObject::invokeMethod(this, &Engine::drawFrame, Qt::QueuedConnection);
}

void Engine::drawFrame()
{
    m_framePending = false;
    if (!m_view)
        return;
    if (QLayout *layout = m_view->layout())
        layout->activate();
    if (m_view->isVisible())
        m_view->update();
    else
        m_view->grab(); // lays out and paints the hidden view once, as the first frame
    // exchange clears the callback before calling it, so it runs once even if it installs a new
    // one.
    if (auto callback = std::exchange(m_nextFrame, nullptr))
        callback();
}

} // namespace yorbi::engine
