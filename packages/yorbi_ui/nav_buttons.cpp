/*
 * NavHistory is a single observer of navigation: each page the user leaves by popping becomes a
 * forward entry, and forward pushes a fresh PageRoute built from the last entry's builder and
 * settings. An entry is dropped once its page's completion gives a valid, non-null result. Every
 * change reaches listeners through a queued call, so changed arrives from the event loop.
 * NavButtons asks the history for its enabled states whenever it changes and whenever the buttons
 * are shown.
 */
#include "yorbi_ui/nav_buttons.h"

#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_glyph.h"

#include "toolkit/navigator.h"
#include "toolkit/navigator_key.h"
#include "toolkit/page_route.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace yorbi {

namespace {
// Code points passed to YorbiGlyph::material for the two button icons.
constexpr char32_t arrowBack = 0xE5C4;
constexpr char32_t arrowForward = 0xE5C8;
} // namespace

NavHistory &NavHistory::instance()
{
    static NavHistory history;
    return history;
}

toolkit::NavigatorKey &NavHistory::navigatorKey()
{
    static toolkit::NavigatorKey key(QStringLiteral("yorbi app"));
    return key;
}

void NavHistory::didPop(toolkit::Route *route, toolkit::Route *)
{
    // Popping a route that is not a page leaves the history as it is.
    if (!route->isPage())
        return;
    auto *page = qobject_cast<toolkit::PageRoute *>(route);
    // A full-screen dialog, or a page without a navigator, clears the whole forward history.
    if (!page || page->isFullscreenDialog() || !page->navigator()) {
        if (!m_ahead.isEmpty()) {
            m_ahead.clear();
            scheduleChanged();
        }
        return;
    }
    // Held in a shared_ptr so that the completion coroutine can hold a weak_ptr. If forward has
    // already taken the entry, the coroutine finds nothing to remove.
    auto entry = std::make_shared<Ahead>(Ahead{page->navigator(), page->builder(), page->settings()});
    m_ahead.append(entry);
    scheduleChanged();
    // The returned task is not kept.
    forgetWhenAnswered(page->completion(), entry);
}

QCoro::Task<> NavHistory::forgetWhenAnswered(QCoro::Task<QVariant> completion, std::weak_ptr<Ahead> entry)
{
    const QVariant result = co_await completion;
    // A page that closed with an outcome is not a place to go forward to.
    if (!result.isValid() || result.isNull())
        co_return;
    // The coroutine is static, so it reaches the history through instance().
    NavHistory &history = instance();
    const std::shared_ptr<Ahead> held = entry.lock();
    if (held && history.m_ahead.removeOne(held))
        history.scheduleChanged();
}

bool NavHistory::canBack(const QWidget *context) const
{
    toolkit::Route *route = toolkit::Navigator::routeOf(context);
    // True only when the widget's route has a route below it in its own navigator.
    return route && route->navigator() && route->navigator()->routeBelow(route);
}

void NavHistory::back(const QWidget *context)
{
    if (canBack(context))
        toolkit::Navigator::routeOf(context)->navigator()->maybePop();
}

bool NavHistory::canForward(const QWidget *) const
{
    // Only the last entry matters: if its navigator has been destroyed, forward stays off even
    // when older entries remain.
    return !m_ahead.isEmpty() && m_ahead.last()->navigator;
}

void NavHistory::forward(const QWidget *)
{
    if (!canForward())
        return;
    // The entry is removed before the push. The new page returns to the history when it is popped
    // again.
    const std::shared_ptr<Ahead> entry = m_ahead.takeLast();
    entry->navigator->push(std::make_unique<toolkit::PageRoute>(entry->builder, entry->settings));
    scheduleChanged();
}

QList<toolkit::RouteSettings> NavHistory::forwardSettings() const
{
    QList<toolkit::RouteSettings> settings;
    for (const std::shared_ptr<Ahead> &entry : m_ahead)
        settings.append(entry->settings);
    return settings;
}

void NavHistory::scheduleChanged()
{
    // Queued, so listeners run after the current push or pop has finished; each change queues its
    // own notification.
    QMetaObject::invokeMethod(this, [this] { notifyListeners(); }, Qt::QueuedConnection);
}

NavButtons::NavButtons(QWidget *parent)
    : QWidget(parent)
    , m_back(new QToolButton)
    , m_forward(new QToolButton)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Both buttons are 40 pixels square with 24-pixel icons and no gaps.
    for (QToolButton *button : {m_back, m_forward}) {
        button->setFixedSize(40, 40);
        button->setAutoRaise(true);
        button->setIconSize(QSize(24, 24));
        row->addWidget(button);
    }
    m_back->setToolTip(QStringLiteral("Back"));
    m_forward->setToolTip(QStringLiteral("Forward"));
    connect(m_back, &QToolButton::clicked, this, [this] { NavHistory::instance().back(this); });
    connect(m_forward, &QToolButton::clicked, this, [this] { NavHistory::instance().forward(this); });
    // Every history change updates both buttons.
    connect(&NavHistory::instance(), &ChangeNotifier::changed, this, &NavButtons::refresh);
    refresh();
}

void NavButtons::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // canBack depends on the route that holds this widget, which history notifications do not
    // cover, so the state is read again on show.
    refresh();
}

void NavButtons::refresh()
{
    // Icons are rebuilt on every refresh, using the current theme's colour.
    const QColor colour = AppTheme::current().scheme().onSurfaceVariant;
    m_back->setIcon(YorbiGlyph::material(arrowBack).icon(24, colour));
    m_forward->setIcon(YorbiGlyph::material(arrowForward).icon(24, colour));
    m_back->setEnabled(NavHistory::instance().canBack(this));
    m_forward->setEnabled(NavHistory::instance().canForward(this));
}

} // namespace yorbi
