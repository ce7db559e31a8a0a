#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QWidget;

namespace yorbi::toolkit {

class Navigator;

// The name and arguments a route was pushed with; kept unchanged when a page is built again.
struct RouteSettings
{
    QString name;
    QVariant arguments;
};

// One entry of a Navigator's stack. A route builds its content when pushed, and completes with
// the value it was popped with (an invalid QVariant when popped without one).
class Route : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Page, Dialog, BottomSheet, Popup };
    using Builder = std::function<QWidget *()>;
    // Asked by a polite pop; answering false keeps the route on the stack.
    using PopGuard = std::function<QCoro::Task<bool>()>;

    ~Route() override;

    virtual Kind kind() const = 0;
    bool isPage() const { return kind() == Kind::Page; }

    const RouteSettings &settings() const { return m_settings; }
    const Builder &builder() const { return m_builder; }
    Navigator *navigator() const;
    // The widget the navigator shows for this route (the content, or its scrim for a modal route).
    QWidget *frame() const { return m_frame; }
    QWidget *content() const { return m_content; }
    // On a navigator's stack: pushed and not yet popped, removed or replaced.
    bool isActive() const;

    void setPopGuard(PopGuard guard) { m_popGuard = std::move(guard); }
    const PopGuard &popGuard() const { return m_popGuard; }

    // Completes from the event loop after the route left the stack, with its result.
    // Any number of callers may await it, also after the route object is gone.
    QCoro::Task<QVariant> completion() const;
    bool isCompleted() const;

protected:
    Route(Builder builder, RouteSettings settings);

    // Wraps the built content in the widget the navigator stacks; pages show the content itself.
    virtual QWidget *createFrame(QWidget *content, QWidget *navigatorWidget) = 0;
    // Places the frame in the navigator's area.
    virtual void layoutFrame(const QRect &area);
    void relayout();

private:
    friend class Navigator;
    struct Completion;
    static QCoro::Task<QVariant> awaitCompletion(std::shared_ptr<Completion> state);

    void install(Navigator *navigator);
    void finish(const QVariant &result);

    Builder m_builder;
    RouteSettings m_settings;
    PopGuard m_popGuard;
    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_frame;
    QPointer<QWidget> m_content;
    bool m_finished = false;
    std::shared_ptr<Completion> m_completion;
};

} // namespace yorbi::toolkit
