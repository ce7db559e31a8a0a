#pragma once

#include "yorbi_account/services/bool_notifier.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

class QStackedLayout;

namespace yorbi {

class WelcomeScreen;
class YorbiLoading;

// The first page of the application: the loading page while the stored account is restored,
// the welcome page while nobody is signed in, and the signed-in application while a member is.
// The signed-in child is built at sign-in and deleted at sign-out, so no session's state outlives it.
class YorbiAccountGate : public QWidget
{
    Q_OBJECT
public:
    enum class Face { loading, welcome, signedIn };

    YorbiAccountGate(std::function<QWidget *()> buildSignedInChild, const QString &appName, const YorbiGlyph &icon,
                     const QString &description, QWidget *parent = nullptr);

    // True while a gate shows its signed-in child; set after the event that changed it.
    static BoolNotifier &open();

    Face face() const { return m_face; }
    // The signed-in child while it is shown, else null.
    QWidget *signedInChild() const { return m_child; }
    WelcomeScreen *welcome() const { return m_welcome; }

private:
    static QCoro::Task<> waitUntilReady(QPointer<YorbiAccountGate> gate);
    void chooseFace();
    void showChild();
    void dropChild();
    void wantOpen(bool open);

    std::function<QWidget *()> m_buildChild;
    QStackedLayout *m_faces;
    YorbiLoading *m_loading;
    WelcomeScreen *m_welcome;
    QPointer<QWidget> m_child;
    // The member the child was built for: another member gets a child of their own.
    qint64 m_childUserId = 0;
    Face m_face = Face::loading;
    bool m_ready = false;
    bool m_wantedOpen = false;
    bool m_openUpdateScheduled = false;
};

} // namespace yorbi
