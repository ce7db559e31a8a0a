#pragma once

#include "engine/engine_project.h"

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace yorbi::engine {

// What a native plugin registers with: one per plugin name, handed out by the engine.
class PluginRegistrar
{
public:
    explicit PluginRegistrar(QString name) : m_name(std::move(name)) {}
    const QString &name() const { return m_name; }

private:
    QString m_name;
};

// The loaded application module with the root view its entry built.
class Engine : public QObject
{
    Q_OBJECT
public:
    // Loads the module of `project` from `programFolder` and runs its entry. On failure the engine
    // has no view and `error()` says why.
    Engine(const EngineProject &project, const QString &programFolder);
    ~Engine() override;

    QWidget *view() const { return m_view; }
    const QString &error() const { return m_error; }

    PluginRegistrar &registrarForPlugin(const QString &name);
    // Plugin names in the order they were registered.
    QStringList pluginNames() const;

    // Calls `callback` once, when the root view has been laid out and drawn for the first time.
    void setNextFrameCallback(std::function<void()> callback);
    // Draws a frame soon even without changes.
    void forceRedraw();
    // Qt follows installed fonts by itself; kept so hosts can ask for it.
    void reloadSystemFonts() {}

private:
    void drawFrame();

    QLibrary m_module;
    QPointer<QWidget> m_view;
    QString m_error;
    std::vector<std::unique_ptr<PluginRegistrar>> m_registrars;
    std::function<void()> m_nextFrame;
    bool m_framePending = false;
};

} // namespace yorbi::engine
