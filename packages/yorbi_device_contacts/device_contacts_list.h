#pragma once

#include "yorbi_device_contacts/contacts_list_model.h"
#include "yorbi_device_contacts/contacts_list_rules.h"

#include "yorbi_device/models/contact_entry.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace yorbi {

class ContactsCache;
class ContactsListView;
class ContactsSectionHead;

// The scrolling list of the phone's contacts: filtered by the search field, sorted, in one
// foldable section under the caller's header and the header built for the shown contacts.
// A spinner while the contacts are read, the failure with "Try again" when they cannot be.
class DeviceContactsList : public QWidget
{
    Q_OBJECT
public:
    using Comparator = ContactComparator;
    using HeaderBuilder = std::function<QWidget *(const QList<ContactEntry> &shown)>;

    DeviceContactsList(ContactsCache &cache, QLineEdit *search, QString title, Comparator comparator, QWidget *header,
                       HeaderBuilder headerBuilder, QString foldKey, QWidget *parent = nullptr);

    // Follows another search field from now on.
    void setSearch(QLineEdit *search);
    // Reads the contacts from the cache again; what is shown stays until the read ends.
    void reload();

    QString sectionFoldKey() const { return m_foldKey + QStringLiteral(".others"); }
    bool sectionOpen() const;
    // The contacts shown now, in list order.
    QList<ContactEntry> shownContacts() const;

    ContactsListView *view() const { return m_view; }
    ContactsSectionHead *sectionHead() const { return m_sectionHead; }

private:
    static QCoro::Task<> load(QPointer<DeviceContactsList> self);
    static QCoro::Task<> followFolds(QPointer<DeviceContactsList> self);
    QString searchText() const;
    void changed();
    void rebuild();
    void retry();
    void toggleSection();
    void openContact(int row);
    void showNumberMenu(int row);

    ContactsCache &m_cache;
    QPointer<QLineEdit> m_search;
    QString m_title;
    Comparator m_comparator;
    QPointer<QWidget> m_header;
    HeaderBuilder m_headerBuilder;
    QString m_foldKey;

    std::optional<QList<ContactEntry>> m_contacts; // in list order
    std::optional<QString> m_error;
    SectionFolds m_folds;
    QList<qsizetype> m_shown;

    QStackedLayout *m_pages;
    QWidget *m_loading;
    QWidget *m_failed;
    QLabel *m_errorText;
    QPushButton *m_tryAgain;
    ContactsListModel *m_model;
    ContactsListView *m_view;
    ContactsSectionHead *m_sectionHead;
    QPointer<QWidget> m_builtHeader;
};

} // namespace yorbi
