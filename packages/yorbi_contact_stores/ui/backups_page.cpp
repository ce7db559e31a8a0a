/*
 * Builds the Backups page: a "Back up" card with the backup button, the automatic-backup switch
 * and a signed-out line, and a "Backup history" card listing the backups read from ContactStores.
 * Page state lives in m_backups (unset until a read succeeds), m_problem (set when a read throws)
 * and m_backingUp. Each change to them is followed by rebuild(), which derives every widget's
 * text, enabled state and visibility from them. The waiting work runs in static coroutines that
 * hold a QPointer and check it after awaits, since the page can be destroyed meanwhile. Every row
 * choice, from a press or from the row menu, ends in act().
 */
#include "yorbi_contact_stores/ui/backups_page.h"

#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_contact_stores/services/contact_stores.h"
#include "yorbi_contact_stores/services/contacts_auto_backup.h"
#include "yorbi_contact_stores/services/store_glyphs.h"
#include "yorbi_contact_stores/ui/backup_list.h"
#include "yorbi_contact_stores/ui/backups_wording.h"
#include "yorbi_contact_stores/ui/compare_page.h"
#include "yorbi_contact_stores/ui/contacts_tabs.h"
#include "yorbi_contact_stores/ui/page_column.h"
#include "yorbi_contact_stores/ui/store_contacts_page.h"
#include "yorbi_contact_stores/ui/store_dialogs.h"
#include "yorbi_ui/notification_bar.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_app_bar.h"
#include "yorbi_ui/yorbi_dialogs.h"
#include "yorbi_ui/yorbi_fold_card.h"
#include "yorbi_ui/yorbi_sheets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace yorbi {

namespace {
// Word-wrapped label drawn in the theme's error colour; the problem line starts empty and
// rebuild() fills it.
QLabel *errorLine(const QString &text, QWidget *parent)
{
    auto *line = new QLabel(text, parent);
    line->setWordWrap(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, AppTheme::current().scheme().error);
    line->setPalette(palette);
    return line;
}
} // namespace

BackupsPage::BackupsPage(ContactStores &stores, std::shared_ptr<ContactsTabs> tabs, QWidget *parent)
    : QWidget(parent)
    , m_stores(stores)
    , m_tabs(std::move(tabs))
{
    // The button and F5 both call refresh(). WidgetWithChildrenShortcut fires F5 only while focus
    // is inside this page.
    auto *refreshButton = new QToolButton;
    refreshButton->setIcon(YorbiGlyph::material(StoreGlyph::refresh).icon(24, palette().color(QPalette::ButtonText)));
    refreshButton->setToolTip(QStringLiteral("Refresh"));
    connect(refreshButton, &QToolButton::clicked, this, &BackupsPage::refresh);
    auto *f5 = new QAction(this);
    f5->setShortcut(QKeySequence(Qt::Key_F5));
    f5->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(f5);
    connect(f5, &QAction::triggered, this, &BackupsPage::refresh);

    // Back up.
    auto *backUp = new QWidget;
    auto *backUpColumn = new QVBoxLayout(backUp);
    auto *kept = new QLabel(BackupsWording::keptThere(), backUp);
    kept->setWordWrap(true);
    backUpColumn->addWidget(kept);
    m_backUpButton = new QPushButton(backUp);
    m_backUpButton->setObjectName(QStringLiteral("backUpNow"));
    connect(m_backUpButton, &QPushButton::clicked, this, &BackupsPage::backUpNow);
    backUpColumn->addWidget(m_backUpButton);
    m_automatic = new QCheckBox(QStringLiteral("Automatic backup"), backUp);
    // clicked carries the box's new state to setAutomatic. The box is then reset to the stored
    // setting at once, and it changes only when the setting does.
    connect(m_automatic, &QCheckBox::clicked, this, [this](bool on) { setAutomatic(this, on); });
    m_automaticSubtitle = new QLabel(backUp);
    m_automaticSubtitle->setWordWrap(true);
    backUpColumn->addWidget(m_automatic);
    backUpColumn->addWidget(m_automaticSubtitle);
    m_signedOutLine = errorLine(QStringLiteral("Sign in with your Yorbi ID to back up."), backUp);
    backUpColumn->addWidget(m_signedOutLine);
    m_backUpCard = new YorbiFoldCard(backUpFoldKey, YorbiGlyph::material(StoreGlyph::backup), QStringLiteral("Back up"), backUp);

    // Backup history.
    auto *history = new QWidget;
    auto *historyColumn = new QVBoxLayout(history);
    m_problemLine = errorLine(QString(), history);
    m_loading = new QProgressBar(history);
    // A 0..0 range makes QProgressBar a busy indicator with no percentage.
    m_loading->setRange(0, 0);
    m_loading->setTextVisible(false);
    m_emptyLine = new QLabel(QStringLiteral("No backups yet. Backup Now makes the first."), history);
    m_compare = new QPushButton(YorbiGlyph::material(StoreGlyph::compareArrows).icon(18, AppTheme::current().scheme().primary),
                                QStringLiteral("Compare the last two backups"), history);
    m_compare->setFlat(true);
    connect(m_compare, &QPushButton::clicked, this, [this] { push([this] { return new ComparePage(m_stores); }); });
    m_model = new BackupListModel(this);
    m_list = new BackupListView(history);
    m_list->setModel(m_model);
    connect(m_list, &BackupListView::opened, this, [this](int row) { act(Action::view, row); });
    // menuAsked comes from a press on a row's "More" mark or a right click, and carries the row's
    // rectangle for placing the menu.
    connect(m_list, &BackupListView::menuAsked, this, [this](int row, QRect rect) { showMenu(this, row, rect); });
    for (QWidget *part : {static_cast<QWidget *>(m_problemLine), static_cast<QWidget *>(m_loading),
                          static_cast<QWidget *>(m_emptyLine), static_cast<QWidget *>(m_compare)})
        historyColumn->addWidget(part);
    // Stretch 1 gives the list whatever height the history card has left.
    historyColumn->addWidget(m_list, 1);
    m_historyCard = new YorbiFoldCard(historyFoldKey, YorbiGlyph::material(StoreGlyph::history), QStringLiteral("Backup history"), history);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->addWidget(m_backUpCard);
    column->addWidget(m_historyCard, 1);
    column->addStretch(0);
    // Without tabs (the page pushed on its own) tabBar is null and the app bar has no bottom.
    QWidget *tabBar = m_tabs ? m_tabs->bar(ContactsTab::backups) : nullptr;
    layOutPage(this, new YorbiAppBar({.title = QStringLiteral("Backups"), .actions = {refreshButton}, .bottom = tabBar}), body);

    // The connection is made before load(), so a change reported by load() already updates the
    // switch.
    connect(&ContactsAutoBackup::instance(), &ContactsAutoBackup::changed, this, &BackupsPage::showAutomatic);
    ContactsAutoBackup::instance().load();
    // rebuild() sets every widget up before the first read; the task from read() is not awaited,
    // so the constructor returns at once.
    rebuild();
    read(this);
}

// Visibility by state: no list and no problem shows only the loading bar. A problem shows only the
// problem line, even when an older list is held. A list of 0 shows the empty line; 1 shows the
// list; 2 or more also show the compare button. The model is set only when its list differs, so
// unchanged rebuilds leave it alone.
void BackupsPage::rebuild()
{
    const bool signedIn = YorbiAccount::instance().signedIn();
    m_backUpCard->setSummary(ContactsAutoBackup::instance().isOn() ? QStringLiteral("Automatic backup on") : QString());
    // Disabled while signed out or while a backup runs; backUpNow() also refuses a second run.
    m_backUpButton->setEnabled(signedIn && !m_backingUp);
    m_backUpButton->setText(m_backingUp ? QStringLiteral("Backing up…") : QStringLiteral("Back up now"));
    m_backUpButton->setIcon(m_backingUp ? QIcon()
                                        : YorbiGlyph::material(StoreGlyph::cloudUpload).icon(18, palette().color(QPalette::ButtonText)));
    m_signedOutLine->setVisible(!signedIn);
    showAutomatic();

    m_historyCard->setSummary(m_backups ? BackupsWording::historySubtitle(m_backups->size()) : QString());
    m_problemLine->setVisible(m_problem.has_value());
    m_problemLine->setText(m_problem.value_or(QString()));
    const bool listed = !m_problem && m_backups;
    m_loading->setVisible(!m_problem && !m_backups);
    m_emptyLine->setVisible(listed && m_backups->isEmpty());
    m_compare->setVisible(listed && m_backups->size() > 1);
    m_list->setVisible(listed && !m_backups->isEmpty());
    if (m_backups && m_model->backups() != *m_backups)
        m_model->setBackups(*m_backups);
}

// Called from rebuild(), from setAutomatic() and on each ContactsAutoBackup change, so the switch
// and subtitle always mirror the stored setting.
void BackupsPage::showAutomatic()
{
    const ContactsAutoBackup &autoBackup = ContactsAutoBackup::instance();
    m_automatic->setChecked(autoBackup.isOn());
    m_automatic->setEnabled(YorbiAccount::instance().signedIn());
    m_automaticSubtitle->setText(BackupsWording::automaticSubtitle(autoBackup.last()));
}

void BackupsPage::refresh()
{
    read(this);
}

// Clearing m_problem and rebuilding before the await drops an earlier error from view. m_backups
// is kept, so a refresh still shows the old list, not the loading bar. A failed read keeps the old
// list but sets the problem, which hides it.
QCoro::Task<> BackupsPage::read(QPointer<BackupsPage> page)
{
    page->m_problem.reset();
    page->rebuild();
    try {
        QList<ContactBackup> listed = co_await page->m_stores.backups();
        if (!page)
            co_return;
        page->m_backups = std::move(listed);
    } catch (const std::exception &error) {
        if (!page)
            co_return;
        page->m_problem = problemOf(error);
    }
    page->rebuild();
}

void BackupsPage::backUpNow()
{
    // m_backingUp stays true from the start of runBackUp until its end, so presses during a backup
    // do nothing.
    if (!m_backingUp)
        runBackUp(this);
}

// Steps in order: the backup returns a receipt, the phone's contacts are read, and they are handed
// to ContactsAutoBackup::made(). Then comes the notice and a fresh read. A throw at any step skips
// the rest and shows the error. m_backingUp is reset on either path, unless the page is gone.
QCoro::Task<> BackupsPage::runBackUp(QPointer<BackupsPage> page)
{
    page->m_backingUp = true;
    page->rebuild();
    // The reference is taken before the first await, so later steps reach ContactStores without
    // going through the page.
    ContactStores &stores = page->m_stores;
    try {
        const BackupReceipt receipt = co_await stores.backupNow();
        QList<ContactEntry> sent = co_await stores.phone();
        co_await ContactsAutoBackup::instance().made(std::move(sent));
        if (!page)
            co_return;
        NotificationBar::show(page, BackupsWording::backedUp(receipt));
        co_await read(page);
    } catch (const std::exception &error) {
        if (page)
            NotificationBar::show(page, QStringLiteral("Could not back up: ") + problemOf(error));
    }
    if (!page)
        co_return;
    page->m_backingUp = false;
    page->rebuild();
}

QCoro::Task<> BackupsPage::setAutomatic(QPointer<BackupsPage> page, bool on)
{
    // The switch follows the setting, not the click.
    page->showAutomatic();
    // Only turning on asks first; turning off goes straight to setOn().
    if (on) {
        const bool agreed = co_await yorbiConfirm(
            page, QStringLiteral("Turn on"), QStringLiteral("Turn on automatic backup?"),
            {.words = BackupsWording::keptThere()
                      + QStringLiteral("\n\nAutomatic backup does this by itself, once a day at most, when the app opens and your contacts have changed, until you turn it off."),
             .cancelLabel = QStringLiteral("Not now")});
        // Cancelling leaves the setting as it was, and the switch already shows it.
        if (!agreed || !page)
            co_return;
    }
    co_await ContactsAutoBackup::instance().setOn(on);
    if (page)
        page->rebuild();
}

// Only the first backup in the list, the newest, is the cloud store. For a list [A, B], A gives
// ContactStore::cloud and B gives ContactStore::backup; matching is by id.
ContactStore BackupsPage::storeOf(const ContactBackup &backup) const
{
    if (m_backups && !m_backups->isEmpty() && m_backups->first().id == backup.id)
        return ContactStore::cloud(backup);
    return ContactStore::backup(backup);
}

void BackupsPage::push(std::function<QWidget *()> build)
{
    // Nothing comes back: the list is not read again when the page closes.
    if (toolkit::Navigator *navigator = toolkit::Navigator::of(this))
        navigator->push(std::make_unique<toolkit::PageRoute>(std::move(build)));
}

void BackupsPage::act(Action action, int row)
{
    // The row is checked against the current list, because a read may have replaced the list since
    // the menu opened.
    if (!m_backups || row < 0 || row >= m_backups->size())
        return;
    // A copy, so the coroutines started below keep their backup when read() replaces m_backups.
    const ContactBackup backup = m_backups->at(row);
    const ContactStore store = storeOf(backup);
    switch (action) {
    case Action::view:
        push([this, store] { return new StoreContactsPage(m_stores, store); });
        return;
    case Action::phone:
        push([this] { return new ComparePage(m_stores); });
        return;
    case Action::other:
        compareWithOther(this, store);
        return;
    case Action::remove:
        // isCloud() tells remove() whether this was the newest backup, which changes the
        // confirmation words.
        remove(this, backup, store.isCloud());
        return;
    }
}

QCoro::Task<> BackupsPage::compareWithOther(QPointer<BackupsPage> page, ContactStore store)
{
    // A null result (the chooser dismissed) or a destroyed page pushes nothing.
    const std::optional<ContactStore> other =
        co_await askStore(page, store, page->m_stores, QStringLiteral("Compare ") + store.title() + QStringLiteral(" with"));
    if (other && page)
        page->push([&stores = page->m_stores] { return new ComparePage(stores); });
}

QCoro::Task<> BackupsPage::showMenu(QPointer<BackupsPage> page, int row, QRect rowRect)
{
    // A 48-px strip at the row's right end, matching the delegate's "More" mark, mapped from
    // viewport to window coordinates. For a row rect at x 0, y 128, 400 wide and 64 high, topRight
    // is (399,128), so the strip starts at (351,128) and is 48×64.
    const QRect place(page->m_list->viewport()->mapTo(page->window(), rowRect.topRight() - QPoint(48, 0)), QSize(48, rowRect.height()));
    const QList<YorbiMenuEntry> entries{
        yorbiIconMenuItem(YorbiGlyph::material(MaterialGlyph::contacts), QColor::fromRgba(0xFF3949AB), QStringLiteral("View contacts"),
                          int(Action::view)),
        yorbiIconMenuItem(YorbiGlyph::material(StoreGlyph::phoneAndroid), QColor::fromRgba(0xFF00ACC1),
                          QStringLiteral("Compare with this phone"), int(Action::phone)),
        yorbiIconMenuItem(YorbiGlyph::material(StoreGlyph::compareArrows), QColor::fromRgba(0xFF5C6BC0), QStringLiteral("Compare with..."),
                          int(Action::other)),
        yorbiIconMenuItem(YorbiGlyph::material(StoreGlyph::deleteOutline), QColor::fromRgba(0xFFD32F2F),
                          QStringLiteral("Delete this backup..."), int(Action::remove), true),
    };
    // Each entry carries int(Action); an invalid QVariant means the menu closed with no choice.
    const QVariant chosen = co_await yorbiMenu(page, place, entries);
    if (page && chosen.isValid())
        page->act(Action(chosen.toInt()), row);
}

QCoro::Task<> BackupsPage::remove(QPointer<BackupsPage> page, ContactBackup backup, bool newest)
{
    // The newest flag adds a sentence to the words about Yorbi Cloud falling back to the backup
    // before it.
    const bool agreed = co_await confirmDanger(page, QStringLiteral("Delete"), BackupsWording::deleteWords(backup, newest),
                                               QStringLiteral("Delete the backup of ") + backup.when() + u'?');
    if (!agreed || !page)
        co_return;
    ContactStores &stores = page->m_stores;
    // The lambda captures the backup by value and ContactStores by reference; the progress
    // callback goes unused.
    std::function<QCoro::Task<>(ContactStores::Progress)> work = [&stores, backup](ContactStores::Progress) {
        return stores.deleteBackup(backup);
    };
    try {
        co_await withProgress<void>(page, QStringLiteral("Deleting"), std::move(work));
        if (page)
            NotificationBar::show(page, QStringLiteral("Deleted the backup of ") + backup.when() + u'.');
    } catch (const std::exception &error) {
        if (page)
            NotificationBar::show(page, QStringLiteral("Could not delete it: ") + problemOf(error));
    }
    // The list is read again after success or failure, so it matches what the server now holds.
    if (page)
        co_await read(page);
}

} // namespace yorbi
