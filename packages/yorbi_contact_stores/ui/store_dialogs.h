#pragma once

#include "yorbi_contact_stores/services/contact_store.h"
#include "yorbi_contact_stores/services/contact_stores.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;

namespace yorbi {

namespace toolkit {
class Route;
}

// The sentence shown for a failed store operation: a store, source, place or server failure's
// own message, else the error's text.
QString problemOf(std::exception_ptr error);
QString problemOf(const std::exception &error);

// The progress dialog of long store work: open while it lives, never closed by the user.
class StoreProgressDialog
{
public:
    StoreProgressDialog(QWidget *context, const QString &title);
    ~StoreProgressDialog();
    StoreProgressDialog(const StoreProgressDialog &) = delete;
    StoreProgressDialog &operator=(const StoreProgressDialog &) = delete;

    // Shows done / total once total is above 0; the latest call wins.
    ContactStores::Progress callback() const;

private:
    QPointer<toolkit::Route> m_route;
    std::shared_ptr<QPointer<QWidget>> m_content;
};

// Runs `work` under a progress dialog titled `title`; closes the dialog before it returns or
// passes the failure on.
template<typename T>
QCoro::Task<T> withProgress(QWidget *context, QString title, std::function<QCoro::Task<T>(ContactStores::Progress)> work)
{
    StoreProgressDialog dialog(context, title);
    co_return co_await work(dialog.callback());
}

// A destructive yes/no question with the delete-forever icon.
QCoro::Task<bool> confirmDanger(QWidget *context, QString confirmLabel, QString words, QString title);

// What the copy dialog chose.
struct CopyChoice
{
    bool skipKnown = true;
    ContactStore to;
};

// Asks where to copy `count` chosen people (everyone of `from` when none) among the stores that
// can take them; `to` is selected first when it is one of them.
QCoro::Task<std::optional<CopyChoice>> askCopyTarget(QWidget *context, std::optional<int> count, ContactStore from,
                                                     ContactStores &stores, std::optional<ContactStore> to);

// The whole copy flow: target dialog, copy under progress, outcome notice. True when at least
// one contact was copied; never throws.
QCoro::Task<bool> copyWithDialogs(QWidget *context, ContactStore from, ContactStores &stores,
                                  std::optional<QList<ContactEntry>> people = std::nullopt,
                                  std::optional<ContactStore> to = std::nullopt);

// A menu sheet of every store but `store`; the one picked, or none.
QCoro::Task<std::optional<ContactStore>> askStore(QWidget *context, ContactStore store, ContactStores &stores,
                                                  QString title);

// The dialog that picks the copy's target and whether people already there are left out.
class CopyDialog : public QWidget
{
    Q_OBJECT
public:
    CopyDialog(ContactStore from, QList<ContactStore> targets, ContactStore firstSelected, std::optional<int> count,
               QWidget *parent = nullptr);

    ContactStore selected() const { return m_targets.at(m_selected); }
    QCheckBox *leaveOut() const { return m_leaveOut; }
    void select(int index);

private:
    QList<ContactStore> m_targets;
    int m_selected = 0;
    QLabel *m_cloudNote = nullptr;
    QCheckBox *m_leaveOut = nullptr;
};

} // namespace yorbi

Q_DECLARE_METATYPE(yorbi::CopyChoice)
