#include "yorbi_contact_stores/ui/contacts_screen.h"

#include "yorbi_contact_stores/services/contacts_auto_backup.h"
#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_contact_stores/ui/contacts_tabs.h"
#include "yorbi_contact_stores/ui/page_column.h"
#include "yorbi_device/services/contacts_repository.h"
#include "yorbi_device/services/vcard_parser.h"
#include "yorbi_ui/yorbi_app_bar.h"
#include "yorbi_ui/yorbi_search_field.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace yorbi {

namespace {

constexpr char32_t personAddGlyph = 0xE7FE;

QCoro::Task<> openNewContact(YorbiContactsScreen::NewContactFields fields)
{
    VCardContactsRepository repository(VCardParser::shared());
    // The desktop has no contacts program to open: no contact comes back, and nothing is said.
    co_await repository.openNewContact(fields.name, fields.number);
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
    , m_header(header)
    , m_reload(std::move(reload))
    , m_tabs(std::make_shared<ContactsTabs>(cache, stores, QStringLiteral("1")))
{
    m_search->setPlaceholderText(QStringLiteral("Search contacts"));
    actions.prepend(new BarAction(YorbiGlyph::material(personAddGlyph), QStringLiteral("Add contact"),
                                  [this] { addContact(); }));
    m_appBar = new YorbiAppBar({.title = QStringLiteral("Contacts"),
                                .search = m_search,
                                .actions = actions,
                                .bottom = m_tabs->bar(ContactsTab::contacts)});
    auto *bodyFrame = new QWidget;
    m_bodyColumn = new QVBoxLayout(bodyFrame);
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    layOutPage(this, m_appBar, bodyFrame);

    m_refresh = new QAction(QStringLiteral("Refresh"), this);
    m_refresh->setShortcut(QKeySequence(Qt::Key_F5));
    m_refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_refresh);
    connect(m_refresh, &QAction::triggered, this, &YorbiContactsScreen::reload);

    connect(&ContactsSettings::instance(), &ContactsSettings::changed, this, &YorbiContactsScreen::rebuildBody);
    m_lastLifecycle = platform::AppLifecycle::instance().state();
    connect(&platform::AppLifecycle::instance(), &platform::AppLifecycle::stateChanged, this,
            &YorbiContactsScreen::onLifecycle);
    rebuildBody();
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

void YorbiContactsScreen::rebuildBody()
{
    // The header is the caller's: it moves from the old body to the new one.
    if (m_header) {
        m_header->hide();
        m_header->setParent(this);
    }
    if (m_body) {
        m_bodyColumn->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }

    // Placeholder body until the contacts list lands: the header above a plain section title.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    if (m_header) {
        column->addWidget(m_header);
        m_header->show();
    }
    column->addWidget(new QLabel(QStringLiteral("Phone contacts")));
    column->addStretch(1);

    m_body = body;
    m_bodyColumn->addWidget(body);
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
