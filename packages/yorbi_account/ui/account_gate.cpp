/*
 * Shows one of three faces in a stacked layout: a loading page, a welcome page, or a signed-in
 * child made by the supplied factory, chosen from the shared account's state. The constructor ties
 * the account's change notifier to chooseFace and starts a coroutine that awaits the account's
 * ensure. When that ends, even with an error, the gate counts as ready, so a signed-out account
 * then shows welcome instead of loading. Each choice also requests the app-wide open flag, which a
 * queued call sets after the current event.
 */
#include "yorbi_account/ui/account_gate.h"

#include "core/debug_log.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/welcome_screen.h"
#include "yorbi_ui/yorbi_loading.h"

#include <QStackedLayout>

namespace yorbi {

YorbiAccountGate::YorbiAccountGate(std::function<QWidget *()> buildSignedInChild, const QString &appName,
                                   const YorbiGlyph &icon, const QString &description, QWidget *parent)
    : QWidget(parent)
    , m_buildChild(std::move(buildSignedInChild))
    , m_faces(new QStackedLayout(this))
    , m_loading(new YorbiLoading(appName))
    , m_welcome(new WelcomeScreen(appName, icon, description))
{
    m_faces->addWidget(m_loading);
    m_faces->addWidget(m_welcome);
    connect(&YorbiAccount::instance(), &ChangeNotifier::changed, this, &YorbiAccountGate::chooseFace);
    chooseFace();
    // Static and given a QPointer because the coroutine can outlive the gate while it waits on the
    // account.
    waitUntilReady(this);
}

BoolNotifier &YorbiAccountGate::open()
{
    // One function-local flag shared by every gate, built on first use.
    static BoolNotifier flag;
    return flag;
}

QCoro::Task<> YorbiAccountGate::waitUntilReady(QPointer<YorbiAccountGate> gate)
{
    try {
        co_await YorbiAccount::instance().ensure();
    } catch (const std::exception &error) {
        // The member can still log in by hand.
        logFailure(QStringLiteral("account gate"), error);
    }
    // The gate may have been deleted during the await; the QPointer is then null.
    if (!gate)
        co_return;
    gate->m_ready = true;
    gate->chooseFace();
}

void YorbiAccountGate::chooseFace()
{
    YorbiAccount &account = YorbiAccount::instance();
    if (account.signedIn()) {
        wantOpen(true);
        showChild();
        return;
    }
    wantOpen(false);
    dropChild();
    // Until ensure has ended, a signed-out account shows loading, not welcome.
    m_face = m_ready ? Face::welcome : Face::loading;
    if (m_face == Face::welcome)
        m_welcome->refresh();
    m_faces->setCurrentWidget(m_face == Face::welcome ? static_cast<QWidget *>(m_welcome) : m_loading);
}

void YorbiAccountGate::showChild()
{
    const qint64 userId = YorbiAccount::instance().device()->userId;
    // A different member signed in without a sign-out between: the old child goes, so the new
    // member gets a fresh one.
    if (m_child && m_childUserId != userId)
        dropChild();
    if (!m_child) {
        // With no factory the child is an empty QWidget.
        m_child = m_buildChild ? m_buildChild() : new QWidget;
        m_childUserId = userId;
        m_faces->addWidget(m_child);
    }
    m_face = Face::signedIn;
    m_faces->setCurrentWidget(m_child);
}

void YorbiAccountGate::dropChild()
{
    if (!m_child)
        return;
    // The sign-out may come from a click inside the child: it goes once that event is done.
    QWidget *child = m_child;
    m_child = nullptr;
    m_faces->removeWidget(child);
    child->hide();
    child->deleteLater();
}

void YorbiAccountGate::wantOpen(bool open)
{
    m_wantedOpen = open;
    // One queued update at a time, reading m_wantedOpen when it runs: with the flag false,
    // wantOpen(true) then wantOpen(false) in one event queues once and finally sets false. Because
    // the call has this gate as context, Qt drops it if the gate is deleted first.
    if (m_openUpdateScheduled || YorbiAccountGate::open().value() == open)
        return;
    m_openUpdateScheduled = true;
    // After the event that is being handled, as a frame callback runs after the frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_openUpdateScheduled = false;
            YorbiAccountGate::open().set(m_wantedOpen);
        },
        Qt::QueuedConnection);
}

} // namespace yorbi
