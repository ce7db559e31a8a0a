#include "yorbi_contact_stores/ui/contacts_screen.h"

#include "yorbi_contact_stores/services/contacts_auto_backup.h"
#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_contact_stores/ui/contacts_tabs.h"
#include "yorbi_contact_stores/ui/page_column.h"
#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_device/services/contacts_repository.h"
#include "yorbi_device/services/vcard_parser.h"
#include "yorbi_device_contacts/device_contacts_list.h"
#include "yorbi_ui/yorbi_app_bar.h"
#include "yorbi_ui/yorbi_search_field.h"

#include <QAction>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace yorbi {

namespace {

QCoro::Task<> openNewContact(YorbiContactsScreen::NewContactFields fields)
{
    VCardContactsRepository repository(VCardParser::shared());
    // The desktop has no contacts program to open: no contact comes back, and nothing is said.
    co_await repository.openNewContact(fields.name, fields.number);
}

// The order the settings ask for now, so that a list sorting later follows a changed setting.
int bySortInForce(const ContactEntry &a, const ContactEntry &b)
{
    if (ContactsSettings::instance().sort() == ContactSort::lastName)
        return ContactsSettings::byLastName(a, b);
    return ContactEntry::compareForDisplay(a, b);
}

} // namespace

YorbiContactsScreen::YorbiContactsScreen(ContactsCache &cache, ContactStores &stores, QString keyPrefix,
                                         QString callingCode, YorbiSearchField *search, QWidget *header,
                                         QList<QWidget *> actions, Reload reload, QWidget *parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_stores(stores)
    , m_keyPrefix(std::move(keyPrefix))
    , m_callingCode(std::move(callingCode))
    , m_search(search)
    , m_reload(std::move(reload))
    , m_tabs(std::make_shared<ContactsTabs>(cache, stores, QStringLiteral("1")))
    , m_sort(ContactsSettings::instance().sort())
{
    m_search->setPlaceholderText(QStringLiteral("Search contacts"));
    actions.prepend(new BarAction(YorbiGlyph::material(MaterialGlyph::personAdd), QStringLiteral("Add contact"),
                                  [this] { addContact(); }));
    m_appBar = new YorbiAppBar({.title = QStringLiteral("Contacts"),
                                .search = m_search,
                                .actions = actions,
                                .bottom = m_tabs->bar(ContactsTab::contacts)});
    // The area-code card above the contacts joins as the list's header builder with its issue.
    m_list = new DeviceContactsList(cache, m_search, QStringLiteral("Phone contacts"), bySortInForce, header, nullptr,
                                    m_keyPrefix);
    layOutPage(this, m_appBar, m_list);

    m_refresh = new QAction(QStringLiteral("Refresh"), this);
    m_refresh->setShortcut(QKeySequence(Qt::Key_F5));
    m_refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_refresh);
    connect(m_refresh, &QAction::triggered, this, &YorbiContactsScreen::reload);

    connect(&ContactsSettings::instance(), &ContactsSettings::changed, this, &YorbiContactsScreen::followSettings);
    m_lastLifecycle = platform::AppLifecycle::instance().state();
    connect(&platform::AppLifecycle::instance(), &platform::AppLifecycle::stateChanged, this,
            &YorbiContactsScreen::onLifecycle);
}

YorbiContactsScreen::~YorbiContactsScreen() = default;

YorbiContactsScreen::NewContactFields YorbiContactsScreen::newContactFields(const QString &searchText)
{
    static const QRegularExpression number(QStringLiteral("^[+\\d][\\d\\s()-]{5,}$"));
    const QString text = searchText.trimmed();
    if (number.match(text).hasMatch())
        return {QString(), text};
    return {text, std::nullopt};
}

void YorbiContactsScreen::reload()
{
    if (m_reload)
        m_reload();
}

void YorbiContactsScreen::followSettings()
{
    const ContactSort sort = ContactsSettings::instance().sort();
    if (sort == m_sort)
        return;
    m_sort = sort;
    // Contacts in memory are sorted again at once. Without them the list sorts when its read
    // ends; asking the cache now would open the file dialog again after a cancelled one.
    if (m_cache.index())
        m_list->reload();
}

void YorbiContactsScreen::addContact()
{
    openNewContact(newContactFields(m_search ? m_search->text() : QString()));
}

void YorbiContactsScreen::onLifecycle(platform::AppLifecycle::State state)
{
    // The first report is the start of the run, not a return to the front.
    const bool cameBack = state == platform::AppLifecycle::State::Resumed && m_lastLifecycle.has_value();
    m_lastLifecycle = state;
    if (!cameBack)
        return;
    reload();
    ContactsAutoBackup::instance().maybeRun(m_stores);
}

} // namespace yorbi
