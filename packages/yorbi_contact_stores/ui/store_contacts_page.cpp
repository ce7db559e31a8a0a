/*
 * Shows one store's contacts as a read-only text list. The constructor builds a hidden problem
 * label above a list view bound to a string model, then starts an asynchronous load. That load
 * either fills the model or, on failure, reveals the label with the error sentence.
 */
#include "yorbi_contact_stores/ui/store_contacts_page.h"

#include "yorbi_contact_stores/services/contact_stores.h"
#include "yorbi_contact_stores/ui/page_column.h"
#include "yorbi_contact_stores/ui/store_dialogs.h"
#include "yorbi_ui/yorbi_app_bar.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStringListModel>
#include <QVBoxLayout>

namespace yorbi {

StoreContactsPage::StoreContactsPage(ContactStores &stores, ContactStore store, QWidget *parent)
    : QWidget(parent)
    , m_rows(new QStringListModel(this))
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    m_problem = new QLabel(body);
    m_problem->setWordWrap(true);
    m_problem->hide();
    auto *list = new QListView(body);
    list->setModel(m_rows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    column->addWidget(m_problem);
    column->addWidget(list, 1);
    layOutPage(this, new YorbiAppBar({.title = store.title()}), body);
    // Started without being awaited, so the constructor returns while the load is still running.
    read(this, stores, std::move(store));
}

// Takes a QPointer rather than using this, because the page may be destroyed while the load is
// pending. The pointer is checked after resuming, before any member is touched.
QCoro::Task<> StoreContactsPage::read(QPointer<StoreContactsPage> page, ContactStores &stores, ContactStore store)
{
    try {
        const QList<ContactEntry> entries = co_await stores.load(std::move(store));
        if (!page)
            co_return;
        QStringList rows;
        rows.reserve(entries.size());
        for (const ContactEntry &entry : entries)
            rows.append(entry.name + QStringLiteral(" — ") + entry.numbers.join(QStringLiteral(", ")));
        page->m_rows->setStringList(rows);
    } catch (const std::exception &error) {
        if (!page)
            co_return;
        // On failure, the list stays empty and the label shows the problem sentence.
        page->m_problem->setText(problemOf(error));
        page->m_problem->show();
    }
}

} // namespace yorbi
