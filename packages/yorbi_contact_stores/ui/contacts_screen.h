#pragma once

#include "platform/app_lifecycle.h"
#include "yorbi_contact_stores/services/contacts_settings.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace yorbi {

class ContactStores;
class ContactsCache;
class ContactsTabs;
class DeviceContactsList;
class YorbiAppBar;
class YorbiSearchField;

// The screen a signed-in user lands on: the app bar with the search field, "Add contact", the
// caller's actions and the tab bar, above the contacts list that starts with the caller's header.
// Refreshing (F5, the "Refresh" action) and coming back to the front call the reload callback;
// neither reads the contacts again.
class YorbiContactsScreen : public QWidget
{
    Q_OBJECT
public:
    using Reload = std::function<void()>;

    // What "Add contact" starts the new contact with.
    struct NewContactFields
    {
        QString name;
        std::optional<QString> number;
    };

    // `search` and `header` are shown in the screen (and so parented to it); the key prefix
    // makes the list's fold keys.
    YorbiContactsScreen(ContactsCache &cache, ContactStores &stores, QString keyPrefix, QString callingCode,
                        YorbiSearchField *search, QWidget *header, QList<QWidget *> actions, Reload reload,
                        QWidget *parent = nullptr);
    ~YorbiContactsScreen() override;

    // A search text that looks like a number becomes the number, anything else the name.
    static NewContactFields newContactFields(const QString &searchText);

    YorbiAppBar *appBar() const { return m_appBar; }
    QAction *refreshAction() const { return m_refresh; }
    DeviceContactsList *contactsList() const { return m_list; }
    const std::shared_ptr<ContactsTabs> &tabs() const { return m_tabs; }

private:
    void reload();
    void followSettings();
    void addContact();
    void onLifecycle(platform::AppLifecycle::State state);

    ContactsCache &m_cache;
    ContactStores &m_stores;
    QString m_keyPrefix;
    QString m_callingCode;
    QPointer<YorbiSearchField> m_search;
    Reload m_reload;
    std::shared_ptr<ContactsTabs> m_tabs;
    YorbiAppBar *m_appBar;
    QAction *m_refresh;
    DeviceContactsList *m_list;
    ContactSort m_sort;
    std::optional<platform::AppLifecycle::State> m_lastLifecycle;
};

} // namespace yorbi
