#pragma once

#include "yorbi_contact_stores/services/contact_store.h"

#include <QWidget>

class QLabel;
class QStringListModel;

namespace yorbi {

class ContactStores;

// The contacts of one store, by name with their numbers; for now a plain list.
class StoreContactsPage : public QWidget
{
    Q_OBJECT
public:
    StoreContactsPage(ContactStores &stores, ContactStore store, QWidget *parent = nullptr);

    QStringListModel *rows() const { return m_rows; }

private:
    static QCoro::Task<> read(QPointer<StoreContactsPage> page, ContactStores &stores, ContactStore store);

    QStringListModel *m_rows;
    QLabel *m_problem;
};

} // namespace yorbi
