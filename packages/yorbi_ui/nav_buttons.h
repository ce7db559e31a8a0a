#pragma once

#include "core/change_notifier.h"
#include "toolkit/navigator_observer.h"
#include "toolkit/route.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QToolButton;

namespace yorbi {

namespace toolkit {
class Navigator;
class NavigatorKey;
}

// The application's navigator key, and the forward history of pages the user left by going
// back, as in a browser. `changed` comes from the event loop after every change of the history.
class NavHistory : public ChangeNotifier, public toolkit::NavigatorObserver
{
    Q_OBJECT
public:
    static NavHistory &instance();
    // The key of the application's navigator ("yorbi app"), for code outside any screen.
    static toolkit::NavigatorKey &navigatorKey();

    void didPop(toolkit::Route *route, toolkit::Route *previous) override;

    bool canBack(const QWidget *context) const;
    // Pops the route of `context` politely (its pop guard may refuse) when canBack holds.
    void back(const QWidget *context);
    bool canForward(const QWidget *context = nullptr) const;
    // Shows again, built afresh, the page last left by going back.
    void forward(const QWidget *context = nullptr);

    // The settings of the forward entries, oldest first.
    QList<toolkit::RouteSettings> forwardSettings() const;

private:
    struct Ahead
    {
        QPointer<toolkit::Navigator> navigator;
        toolkit::Route::Builder builder;
        toolkit::RouteSettings settings;
    };

    NavHistory() = default;
    static QCoro::Task<> forgetWhenAnswered(QCoro::Task<QVariant> completion, std::weak_ptr<Ahead> entry);
    void scheduleChanged();

    QList<std::shared_ptr<Ahead>> m_ahead;
};

// The back and forward buttons at the start of every app bar.
class NavButtons : public QWidget
{
    Q_OBJECT
public:
    explicit NavButtons(QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }
    QToolButton *forwardButton() const { return m_forward; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    QToolButton *m_back;
    QToolButton *m_forward;
};

} // namespace yorbi
