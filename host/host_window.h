#pragma once

#include <QPointer>
#include <QWidget>

namespace yorbi::host {

// The program's plain top-level window: created hidden at a size in logical pixels, keeps one
// child view filling it, and ends the program when closed if asked to.
class HostWindow : public QWidget
{
    Q_OBJECT
public:
    HostWindow();
    ~HostWindow() override;

    bool createHostWindow(const QString &title, QPoint origin, QSize size);
    void destroyHostWindow();
    void embedChildView(QWidget *child);
    void quitWhenClosed(bool quit) { m_quitOnClose = quit; }
    // Shows the window in its normal state; answers whether it was visible before.
    bool showHostWindow();
    QWidget *childView() const { return m_child; }

protected:
    virtual bool onWindowCreated() { return true; }
    virtual void onWindowDestroyed() {}
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_quitOnClose = false;
    bool m_created = false;
    QPointer<QWidget> m_child;
};

} // namespace yorbi::host
