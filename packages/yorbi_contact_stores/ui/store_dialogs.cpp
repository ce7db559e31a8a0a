/*
 * Supplies the dialogs and flows around store operations: error sentences, a progress dialog the
 * user cannot close, the copy-target dialog with its copy flow, and a store picker sheet.
 * copyWithDialogs drives the copy. askCopyTarget lists the eligible stores and opens CopyDialog,
 * whose Copy button returns a CopyChoice through its route. The copy then runs inside
 * withProgress, whose StoreProgressDialog feeds the bar through a callback, and a notification
 * reports the outcome. Each coroutine holds its context in a QPointer and checks it after
 * awaiting, so a context closed in the meantime ends the flow quietly.
 */
#include "yorbi_contact_stores/ui/store_dialogs.h"

#include "core/debug_log.h"
#include "yorbi_contact_stores/services/store_glyphs.h"
#include "toolkit/modal_route.h"
#include "toolkit/navigator.h"
#include "yorbi_ui/notification_bar.h"
#include "yorbi_ui/root_navigator.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_dialog_frame.h"
#include "yorbi_ui/yorbi_dialogs.h"
#include "yorbi_ui/yorbi_dropdown.h"
#include "yorbi_ui/yorbi_menu_sheet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace yorbi {

namespace {
// The bar and percent line of the progress dialog.
class ProgressContent : public QWidget
{
public:
    ProgressContent()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_bar = new QProgressBar(this);
        // A range of 0 to 0 shows QProgressBar's busy indicator until the first fraction arrives;
        // the percent line stays hidden until then.
        m_bar->setRange(0, 0);
        m_bar->setTextVisible(false);
        m_percent = new QLabel(this);
        m_percent->setObjectName(QStringLiteral("percent"));
        m_percent->hide();
        column->addWidget(m_bar);
        column->addWidget(m_percent);
    }

    void setFraction(double fraction)
    {
        // The 0–1000 range keeps tenths of a percent on the bar: a fraction of 0.4567 gives the
        // value 457 and the text "46%".
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(std::lround(fraction * 1000)));
        m_percent->setText(QString::number(std::lround(fraction * 100)) + u'%');
        m_percent->show();
    }

private:
    QProgressBar *m_bar;
    QLabel *m_percent;
};
} // namespace

QString problemOf(const std::exception &error)
{
    return errorText(error);
}

QString problemOf(std::exception_ptr error)
{
    // Rethrowing recovers the exception's type; anything not derived from std::exception gets the
    // generic sentence.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return problemOf(failure);
    } catch (...) {
        return QStringLiteral("Something went wrong. Try again.");
    }
}

StoreProgressDialog::StoreProgressDialog(QWidget *context, const QString &title)
    : m_content(std::make_shared<QPointer<QWidget>>())
{
    toolkit::Navigator *navigator = rootNavigatorOf(context);
    // Without a root navigator, nothing is shown: m_route stays null and every callback finds no
    // content.
    if (!navigator)
        return;
    auto route = std::make_unique<toolkit::ModalRoute>(toolkit::Route::Kind::Dialog, [title, content = m_content] {
        auto *progress = new ProgressContent;
        *content = progress;
        return new YorbiDialogFrame(std::nullopt, title, progress, {});
    });
    route->setDismissible(false);
    // The back action cannot take it down either: the work closes it.
    route->setPopGuard([]() -> QCoro::Task<bool> { co_return false; });
    // Kept before push takes ownership, so the destructor can find and remove this route.
    m_route = route.get();
    navigator->push(std::move(route));
}

StoreProgressDialog::~StoreProgressDialog()
{
    // The route is removed only while it is still active on a navigator; the QPointer covers a
    // route already destroyed elsewhere.
    if (m_route && m_route->isActive() && m_route->navigator())
        m_route->navigator()->removeRoute(m_route);
}

ContactStores::Progress StoreProgressDialog::callback() const
{
    return [content = m_content](int done, int total) {
        // A report with a total of 0 or below is skipped, which avoids dividing by zero, as is any
        // report that arrives before the content widget exists.
        if (total <= 0 || !*content)
            return;
        static_cast<ProgressContent *>(content->data())->setFraction(double(done) / total);
    };
}

QCoro::Task<bool> confirmDanger(QWidget *context, QString confirmLabel, QString words, QString title)
{
    co_return co_await yorbiConfirm(context, std::move(confirmLabel), std::move(title),
                                    {.words = std::move(words),
                                     .icon = YorbiGlyph::material(StoreGlyph::deleteForever),
                                     .destructive = true});
}

CopyDialog::CopyDialog(ContactStore from, QList<ContactStore> targets, ContactStore firstSelected,
                       std::optional<int> count, QWidget *parent)
    : QWidget(parent)
    , m_targets(std::move(targets))
    , m_selected(std::max<int>(0, int(m_targets.indexOf(firstSelected))))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // With a count, the text says how many are copied; without one, it says everyone is copied and
    // the source keeps them.
    const QString words = count ? CopyResult::count(*count) + QStringLiteral(" copied into the store you pick.")
                                : QStringLiteral("Everyone kept there is copied into the store you pick. Nothing is taken out of ")
                                      + from.title() + u'.';
    column->addWidget(YorbiDialogFrame::bodyText(words, false));
    column->addWidget(new QLabel(QStringLiteral("Copy to"), content));

    // Dropdown values are indexes into m_targets, so select takes them as they are; an invalid
    // value is ignored.
    QList<QPair<QString, QVariant>> items;
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        items.append({m_targets[i].title(), QVariant(int(i))});
    auto *dropdown = new YorbiDropdown(items, QVariant(m_selected), [this](const QVariant &value) {
        if (value.isValid())
            select(value.toInt());
    });
    dropdown->setObjectName(QStringLiteral("copyTo"));
    const QColor primary = AppTheme::current().scheme().primary;
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        dropdown->setItemIcon(int(i), m_targets[i].icon().icon(18, m_targets[i].color().value_or(primary)));
    column->addWidget(dropdown);

    m_cloudNote = new QLabel(QStringLiteral("Yorbi Cloud keeps a new backup: what it had, and these added. Earlier backups stay as they were."), content);
    m_cloudNote->setWordWrap(true);
    column->addWidget(m_cloudNote);

    m_leaveOut = new QCheckBox(QStringLiteral("Leave out people already there"), content);
    m_leaveOut->setChecked(true);
    column->addWidget(m_leaveOut);
    auto *leaveOutSubtitle = new QLabel(QStringLiteral("Anyone with a number it already has."), content);
    column->addWidget(leaveOutSubtitle);

    QPushButton *cancel = yorbiDialogButton(QStringLiteral("Cancel"), YorbiButtonStyle::Text);
    QPushButton *copy = yorbiDialogButton(QStringLiteral("Copy"), YorbiButtonStyle::Filled);
    copy->setObjectName(QStringLiteral("copy"));
    connect(cancel, &QPushButton::clicked, this, [this] { closeRouteOf(this); });
    connect(copy, &QPushButton::clicked, this, [this] {
        // Copy closes the route with the choice as its value; Cancel closes it with no value.
        closeRouteOf(this, QVariant::fromValue(CopyChoice{m_leaveOut->isChecked(), selected()}));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new YorbiDialogFrame(YorbiDialogIcon{YorbiGlyph::material(StoreGlyph::copy), std::nullopt},
                                           QStringLiteral("Copy from ") + from.title(), content, {cancel, copy}, this));
    // Called once here so that the cloud note matches the initial target.
    select(m_selected);
}

void CopyDialog::select(int index)
{
    // An out-of-range index leaves the selection and the note unchanged. The note shows only for a
    // cloud target.
    if (index < 0 || index >= m_targets.size())
        return;
    m_selected = index;
    m_cloudNote->setVisible(selected().isCloud());
}

QCoro::Task<std::optional<CopyChoice>> askCopyTarget(QWidget *context, std::optional<int> count, ContactStore from,
                                                     ContactStores &stores, std::optional<ContactStore> to)
{
    QPointer<QWidget> shown(context);
    // The context is checked again after this await, since it may have closed while the stores
    // were listed.
    const QList<ContactStore> all = co_await stores.all();
    if (!shown)
        co_return std::nullopt;
    QList<ContactStore> targets;
    for (const ContactStore &store : all) {
        // Targets exclude the source and any store that cannot receive contacts.
        if (store != from && stores.canReceive(store))
            targets.append(store);
    }
    if (targets.isEmpty()) {
        NotificationBar::show(shown, QStringLiteral("There is no other store to copy them to."));
        co_return std::nullopt;
    }
    // to is preselected only if it is among the targets; otherwise the first target is.
    const ContactStore first = to && targets.contains(*to) ? targets.at(targets.indexOf(*to)) : targets.first();
    YorbiDialogOptions dialog;
    dialog.builder = [from, targets, first, count]() -> QWidget * { return new CopyDialog(from, targets, first, count); };
    const QVariant chosen = co_await yorbiDialog(shown, std::move(dialog));
    co_return resultAs<CopyChoice>(chosen);
}

QCoro::Task<bool> copyWithDialogs(QWidget *context, ContactStore from, ContactStores &stores,
                                  std::optional<QList<ContactEntry>> people, std::optional<ContactStore> to)
{
    QPointer<QWidget> shown(context);
    // A count exists only for a given list of people; without one, everyone in from is copied.
    const std::optional<int> count = people ? std::optional(int(people->size())) : std::nullopt;
    std::optional<CopyChoice> choice;
    try {
        // This try covers failures while listing the stores. Cancelling gives no choice and ends
        // with false.
        choice = co_await askCopyTarget(context, count, from, stores, to);
    } catch (const std::exception &error) {
        if (shown)
            NotificationBar::show(shown, QStringLiteral("Could not copy them: ") + problemOf(error));
        co_return false;
    }
    if (!choice || !shown)
        co_return false;
    std::function<QCoro::Task<CopyResult>(ContactStores::Progress)> work =
        [&stores, from, people, choice](ContactStores::Progress progress) {
            return stores.copy(from, people, choice->skipKnown, choice->to, std::move(progress));
        };
    try {
        // The progress dialog stays open exactly for the awaited work, because its owner is
        // destroyed when withProgress returns or throws.
        const CopyResult result = co_await withProgress<CopyResult>(
            shown, QStringLiteral("Copying to ") + choice->to.title(), std::move(work));
        if (shown)
            NotificationBar::show(shown, result.describe(choice->to));
        // True only when at least one contact was copied. A copy that leaves out people who are
        // all already there copies 0 and gives false.
        co_return result.copied > 0;
    } catch (const std::exception &error) {
        if (shown)
            NotificationBar::show(shown, QStringLiteral("Could not copy them: ") + problemOf(error));
    }
    co_return false;
}

QCoro::Task<std::optional<ContactStore>> askStore(QWidget *context, ContactStore store, ContactStores &stores,
                                                  QString title)
{
    QPointer<QWidget> shown(context);
    const QList<ContactStore> all = co_await stores.all();
    if (!shown)
        co_return std::nullopt;
    YorbiMenuSheetOptions sheet;
    sheet.parts.title = std::move(title);
    const QColor primary = AppTheme::current().scheme().primary;
    for (const ContactStore &other : all) {
        // Lists every store except store, each with its own icon tinted in the primary colour and
        // carrying the store as its value.
        if (other != store)
            sheet.parts.items.append(YorbiMenuItem{.icon = other.icon(), .colour = primary, .title = other.title(),
                                                   .value = QVariant::fromValue(other)});
    }
    const QVariant picked = co_await showYorbiMenuSheet(shown, std::move(sheet));
    // The picked value is turned back into a ContactStore; no pick gives none.
    co_return resultAs<ContactStore>(picked);
}

} // namespace yorbi
