#pragma once

#include "engine/engine.h"

#include <memory>

namespace yorbi::engine {

// Creates the engine for a view of the given size; the view is embedded by the host window.
class ViewController
{
public:
    ViewController(int width, int height, const EngineProject &project, const QString &programFolder);

    // Nothing when the engine could not start (its reason is on the error stream).
    Engine *engine() const { return m_engine && m_engine->view() ? m_engine.get() : nullptr; }
    QWidget *view() const { return engine() ? m_engine->view() : nullptr; }
    void forceRedraw();

private:
    std::unique_ptr<Engine> m_engine;
};

} // namespace yorbi::engine
