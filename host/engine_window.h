#pragma once

#include "engine/view_controller.h"
#include "host/host_window.h"

#include <memory>

namespace yorbi::host {

// The main window: owns the engine's view controller and shows itself with the first frame.
class EngineWindow final : public HostWindow
{
    Q_OBJECT
public:
    EngineWindow(engine::EngineProject project, QString programFolder);
    ~EngineWindow() override;

    engine::ViewController *viewController() const { return m_controller.get(); }

protected:
    bool onWindowCreated() override;
    void onWindowDestroyed() override;
    bool event(QEvent *event) override;

private:
    engine::EngineProject m_project;
    QString m_programFolder;
    std::unique_ptr<engine::ViewController> m_controller;
};

} // namespace yorbi::host
