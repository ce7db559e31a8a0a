/*
 * Shows the phone's contacts through a stacked layout of three pages: a spinner while reading, an
 * error text with "Try again", and the list view. rebuild() chooses the page from m_error first
 * and m_contacts second. load() reads the cache asynchronously, sorts with the comparator and
 * calls rebuild(). Search edits, fold loading, colour changes and frequency changes call
 * changed(), which re-filters the contacts already held without a new read. Only a change to the
 * cache's added version calls reload(). Tapping a row pushes a contact page onto the enclosing
 * navigator, and holding a row opens the number menu.
 */
#include "yorbi_device_contacts/device_contacts_list.h"

#include "yorbi_device_contacts/contact_colours.h"
#include "yorbi_device_contacts/contact_host.h"
#include "yorbi_device_contacts/contacts_list_delegate.h"
#include "yorbi_device_contacts/contacts_list_view.h"
#include "yorbi_device_contacts/contacts_section_head.h"
#include "yorbi_device_contacts/device_contact_page.h"
#include "yorbi_device_contacts/phone_number_menu.h"

#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/yorbi_fold_card.h"

#include "core/debug_log.h"
#include "toolkit/navigator.h"
#include "toolkit/page_route.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace yorbi {

using Kind = ContactsListModel::Kind;

// Members are initialised in declaration order. m_view can take m_model, and m_sectionHead can
// take m_title, only because each is declared after the member it uses. Reordering the header's
// fields would pass an uninitialised pointer. The parentless page widgets get this widget as
// parent when m_pages adopts them.
DeviceContactsList::DeviceContactsList(ContactsCache &cache, QLineEdit *search, QString title, Comparator comparator,
                                       QWidget *header, HeaderBuilder headerBuilder, QString foldKey, QWidget *parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_title(std::move(title))
    , m_comparator(std::move(comparator))
    , m_header(header)
    , m_headerBuilder(std::move(headerBuilder))
    , m_foldKey(std::move(foldKey))
    , m_pages(new QStackedLayout(this))
    , m_loading(new QWidget)
    , m_failed(new QWidget)
    , m_errorText(new QLabel)
    , m_tryAgain(new QPushButton(QStringLiteral("Try again")))
    , m_model(new ContactsListModel(this))
    , m_view(new ContactsListView(m_model))
    , m_sectionHead(new ContactsSectionHead(m_title))
{
    auto *spinner = new QProgressBar;
    // A range of zero to zero makes QProgressBar an indeterminate busy bar rather than a
    // percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(120);
    spinner->setAccessibleName(QStringLiteral("Loading"));
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);

    m_errorText->setObjectName(QStringLiteral("contactsError"));
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    useTextStyle(m_errorText, TextStyle::BodyLarge);
    m_tryAgain->setProperty("outlined", true);
    auto *failedColumn = new QVBoxLayout(m_failed);
    failedColumn->setContentsMargins(24, 24, 24, 24);
    failedColumn->addStretch(1);
    failedColumn->addWidget(m_errorText);
    failedColumn->addSpacing(16);
    failedColumn->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);

    m_view->setItemDelegate(new ContactsListDelegate(m_view, m_model));
    // The section head and the optional caller header are live widgets that the view places over
    // their model rows. A null header leaves its row unset.
    m_view->setRowWidget(Kind::SectionHead, m_sectionHead);
    if (m_header)
        m_view->setRowWidget(Kind::CallerHeader, m_header);

    // m_loading is added first, so it is current until rebuild() picks a page.
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_failed);
    m_pages->addWidget(m_view);

    connect(m_tryAgain, &QPushButton::clicked, this, &DeviceContactsList::retry);
    connect(m_sectionHead, &QAbstractButton::clicked, this, &DeviceContactsList::toggleSection);
    connect(m_view, &ContactsListView::contactTapped, this, &DeviceContactsList::openContact);
    connect(m_view, &ContactsListView::contactHeld, this, &DeviceContactsList::showNumberMenu);
    // Frequency and colour changes only re-filter and redraw. Newly added contacts need a fresh
    // read, so they go to reload().
    connect(&m_cache.frequencyVersion(), &ChangeNotifier::changed, this, &DeviceContactsList::changed);
    connect(&ContactColours::instance(), &ChangeNotifier::changed, this, &DeviceContactsList::changed);
    connect(&m_cache.addedVersion(), &ChangeNotifier::changed, this, &DeviceContactsList::reload);
    // setSearch returns early when given a null field, because m_search starts null. The explicit
    // rebuild() below is what shows the loading page in that case.
    setSearch(search);

    rebuild();
    reload();
    // When the stored folds are not loaded yet, followFolds waits for them and refreshes, so the
    // section's open state reflects what was stored.
    if (!YorbiFolds::isLoaded())
        followFolds(this);
}

void DeviceContactsList::setSearch(QLineEdit *search)
{
    if (search == m_search)
        return;
    // This drops every connection from the old field to this widget, so its later edits no longer
    // trigger changed().
    if (m_search)
        disconnect(m_search, nullptr, this, nullptr);
    m_search = search;
    if (m_search)
        connect(m_search, &QLineEdit::textChanged, this, &DeviceContactsList::changed);
    changed();
}

QString DeviceContactsList::searchText() const
{
    return m_search ? m_search->text() : QString();
}

void DeviceContactsList::reload()
{
    load(this);
}

// A static coroutine taking a QPointer, because the widget can be destroyed while the read is
// pending. The self-> use before the await relies on the pointer still being valid at call time.
QCoro::Task<> DeviceContactsList::load(QPointer<DeviceContactsList> self)
{
    std::optional<QList<ContactEntry>> read;
    QString failure;
    try {
        read = co_await self->m_cache.contacts();
    } catch (...) {
        // Any exception becomes display text. read stays empty, and that is how the branch below
        // tells failure from success.
        failure = errorText(std::current_exception());
    }
    // The widget may have been deleted during the await.
    if (!self)
        co_return;
    if (read) {
        // m_contacts is replaced only on success. Until then the old list, if any, stays shown. A
        // failure leaves m_contacts untouched, but the error page wins in rebuild().
        self->m_contacts = sortedForList(std::move(*read), self->m_comparator);
        self->m_error.reset();
    } else {
        self->m_error = failure;
    }
    self->rebuild();
}

QCoro::Task<> DeviceContactsList::followFolds(QPointer<DeviceContactsList> self)
{
    co_await YorbiFolds::load();
    if (self)
        self->changed();
}

void DeviceContactsList::changed()
{
    // The folds learn the new search text before rebuild() asks whether the section is open. This
    // is when a toggle made during a search is kept or dropped.
    m_folds.searchChanged(searchText());
    rebuild();
}

void DeviceContactsList::retry()
{
    // Clearing the error first makes rebuild() show the spinner, or the previously read list,
    // while the new read runs.
    m_error.reset();
    rebuild();
    reload();
}

bool DeviceContactsList::sectionOpen() const
{
    return m_folds.isOpen(sectionFoldKey(), searchText());
}

QList<ContactEntry> DeviceContactsList::shownContacts() const
{
    if (!m_contacts)
        return {};
    // When m_shown has as many entries as m_contacts, the whole sorted list is returned directly
    // instead of being copied element by element.
    if (m_shown.size() == m_contacts->size())
        return *m_contacts;
    QList<ContactEntry> shown;
    shown.reserve(m_shown.size());
    for (const qsizetype at : m_shown)
        shown.append(m_contacts->at(at));
    return shown;
}

void DeviceContactsList::rebuild()
{
    if (m_error) {
        m_errorText->setText(*m_error);
        m_pages->setCurrentWidget(m_failed);
        return;
    }
    if (!m_contacts) {
        m_pages->setCurrentWidget(m_loading);
        return;
    }
    const QString text = searchText();
    // m_shown holds positions into m_contacts, not copies of entries. The model and
    // shownContacts() both index through it.
    m_shown = shownPositions(*m_contacts, text);

    ContactsListModel::Layout layout;
    layout.callerHeader = m_header != nullptr;
    layout.sectionOpen = sectionOpen();
    layout.sentence = nobodyShownSentence(text);
    // The previous built header is deleted later, not at once, because the view still holds it as
    // a row widget until setRowWidget below replaces it.
    if (m_builtHeader)
        m_builtHeader->deleteLater();
    // The builder runs only when somebody is shown. With nobody shown, the row is cleared and the
    // sentence takes its place.
    m_builtHeader = m_headerBuilder && !m_shown.isEmpty() ? m_headerBuilder(shownContacts()) : nullptr;
    layout.builtHeader = m_builtHeader != nullptr;
    m_view->setRowWidget(Kind::BuiltHeader, m_builtHeader);

    m_sectionHead->setCount(int(m_shown.size()));
    m_sectionHead->setOpen(layout.sectionOpen);
    m_model->show(*m_contacts, m_shown, std::move(layout));
    m_pages->setCurrentWidget(m_view);
    // Row widgets are placed after the model has its new rows, so their positions match the
    // current layout.
    m_view->placeRowWidgets();
}

void DeviceContactsList::toggleSection()
{
    m_folds.toggle(sectionFoldKey(), searchText());
    rebuild();
}

void DeviceContactsList::openContact(int row)
{
    toolkit::Navigator *navigator = toolkit::Navigator::of(this);
    // Outside a navigator a tap does nothing.
    if (!navigator)
        return;
    const ContactEntry contact = m_model->contactAt(row);
    // The contact is captured by value, so the page route keeps its own copy even if the model is
    // rebuilt before the page is built.
    navigator->push(std::make_unique<toolkit::PageRoute>([contact] { return new DeviceContactPage(contact); }));
}

void DeviceContactsList::showNumberMenu(int row)
{
    const ContactEntry &contact = m_model->contactAt(row);
    // Only the first number is offered. A contact without numbers gets no menu.
    if (contact.numbers.isEmpty())
        return;
    showPhoneNumberMenu(this, contact.numbers.first(), shownContactName(contact));
}

} // namespace yorbi
