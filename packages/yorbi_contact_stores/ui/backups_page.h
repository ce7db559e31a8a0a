#pragma once

#include "yorbi_contact_stores/services/contact_store.h"
#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace yorbi {

class BackupListModel;
class BackupListView;
class ContactStores;
class ContactsTabs;
class YorbiFoldCard;

// The Backups tab: back up now, automatic backup on or off, and every backup kept, newest first,
// each to view, compare or delete. Pushed without tabs from the storage page.
class BackupsPage : public QWidget
{
    Q_OBJECT
public:
    static inline const QString backUpFoldKey = QStringLiteral("contact_stores.backups.backup_now");
    static inline const QString historyFoldKey = QStringLiteral("contact_stores.backups.history");

    explicit BackupsPage(ContactStores &stores, std::shared_ptr<ContactsTabs> tabs = nullptr, QWidget *parent = nullptr);

    // The row menu's choices.
    enum class Action { view, phone, other, remove };

    QPushButton *backUpButton() const { return m_backUpButton; }
    QCheckBox *automaticSwitch() const { return m_automatic; }
    QPushButton *compareButton() const { return m_compare; }
    BackupListModel *backupsModel() const { return m_model; }
    BackupListView *backupsView() const { return m_list; }
    YorbiFoldCard *historyCard() const { return m_historyCard; }
    QLabel *problemLine() const { return m_problemLine; }
    // Runs a row's menu choice on the backup at `row`.
    void act(Action action, int row);
    // Reads the backup list again.
    void refresh();
    // Starts "Back up now".
    void backUpNow();

private:
    static QCoro::Task<> read(QPointer<BackupsPage> page);
    static QCoro::Task<> runBackUp(QPointer<BackupsPage> page);
    static QCoro::Task<> setAutomatic(QPointer<BackupsPage> page, bool on);
    static QCoro::Task<> remove(QPointer<BackupsPage> page, ContactBackup backup, bool newest);
    static QCoro::Task<> compareWithOther(QPointer<BackupsPage> page, ContactStore store);
    static QCoro::Task<> showMenu(QPointer<BackupsPage> page, int row, QRect rowRect);

    void rebuild();
    void showAutomatic();
    ContactStore storeOf(const ContactBackup &backup) const;
    void push(std::function<QWidget *()> build);

    ContactStores &m_stores;
    std::shared_ptr<ContactsTabs> m_tabs;
    std::optional<QList<ContactBackup>> m_backups;
    std::optional<QString> m_problem;
    bool m_backingUp = false;

    YorbiFoldCard *m_backUpCard = nullptr;
    QPushButton *m_backUpButton = nullptr;
    QCheckBox *m_automatic = nullptr;
    QLabel *m_automaticSubtitle = nullptr;
    QLabel *m_signedOutLine = nullptr;
    YorbiFoldCard *m_historyCard = nullptr;
    QLabel *m_problemLine = nullptr;
    QProgressBar *m_loading = nullptr;
    QLabel *m_emptyLine = nullptr;
    QPushButton *m_compare = nullptr;
    BackupListModel *m_model = nullptr;
    BackupListView *m_list = nullptr;
};

} // namespace yorbi
