/*
 * Keeps a process-wide table of fold states, filled once from the preferences store and updated on
 * each toggle, and builds cards that show and change those states. A card starts from whatever the
 * table holds, closed when the key is unknown. If the load has not finished, the card waits for it
 * and adopts the stored state, unless a forced state was set in the meantime. Only toggle writes
 * to the store; loaded and forced states are shown without being saved.
 */
#include "yorbi_ui/yorbi_fold_card.h"

#include "yorbi_ui/yorbi_look.h"

#include "platform/preferences_store.h"

#include <QVBoxLayout>

namespace yorbi {

namespace {

struct FoldTable
{
    QHash<QString, bool> open;
    std::optional<SharedResult<void>> load;
    bool loaded = false;
};

FoldTable &table()
{
    static FoldTable folds;
    return folds;
}

QCoro::Task<> readStoredFolds()
{
    const platform::PreferencesStore &store = platform::PreferencesStore::instance();
    for (const QString &key : store.keys()) {
        // Keys are stored with the prefix, and the table holds them without it.
        if (!key.startsWith(YorbiFolds::prefix))
            continue;
        const std::optional<bool> open = store.getBool(key);
        if (!open) {
            // A value of another kind ends the scan; what was read so far stays.
            if (store.getString(key) || store.getInt(key))
                break;
            continue;
        }
        table().open.insert(key.mid(YorbiFolds::prefix.size()), *open);
    }
    // loaded becomes true only after the scan, so cards built before then wait in followLoad.
    table().loaded = true;
    co_return;
}

} // namespace

SharedResult<void> YorbiFolds::load()
{
    // The task is created once, and later calls share the same result.
    if (!table().load)
        table().load = SharedResult<void>::fromTask(readStoredFolds());
    return *table().load;
}

bool YorbiFolds::isLoaded()
{
    return table().loaded;
}

bool YorbiFolds::isOpen(const QString &foldKey, bool fallback)
{
    return table().open.value(foldKey, fallback);
}

QCoro::Task<> YorbiFolds::set(const QString &foldKey, bool open)
{
    table().open.insert(foldKey, open);
    (void)platform::PreferencesStore::instance().setBool(prefix + foldKey, open);
    co_return;
}

YorbiFoldCard::YorbiFoldCard(const QString &foldKey, const YorbiGlyph &icon, const QString &title, QWidget *child,
                             QWidget *parent)
    : QWidget(parent)
    , m_foldKey(foldKey)
    , m_open(YorbiFolds::isOpen(foldKey, false))
    , m_panel(new YorbiPanel(icon, title, child, m_open))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    connect(m_panel, &YorbiPanel::tapped, this, &YorbiFoldCard::toggle);
    if (!YorbiFolds::isLoaded())
        followLoad(this);
}

QCoro::Task<> YorbiFoldCard::followLoad(QPointer<YorbiFoldCard> card)
{
    co_await YorbiFolds::load();
    // The card may have been deleted while waiting, which the QPointer reveals as null.
    if (!card || card->m_forcedOpen)
        co_return;
    const bool stored = YorbiFolds::isOpen(card->m_foldKey, false);
    if (stored != card->m_open)
        card->showState(stored);
}

void YorbiFoldCard::setSummary(const QString &summary)
{
    m_panel->setSummary(summary);
}

void YorbiFoldCard::setAttention(bool attention)
{
    m_panel->setAttention(attention);
}

void YorbiFoldCard::setForcedOpen(std::optional<bool> forcedOpen)
{
    const std::optional<bool> previous = m_forcedOpen;
    m_forcedOpen = forcedOpen;
    // Only a newly given state that differs from the shown one changes it; clearing the force
    // keeps the current state.
    if (forcedOpen && forcedOpen != previous && *forcedOpen != m_open)
        showState(*forcedOpen);
}

void YorbiFoldCard::toggle()
{
    showState(!m_open);
    YorbiFolds::set(m_foldKey, m_open);
}

void YorbiFoldCard::showState(bool open)
{
    m_open = open;
    m_panel->setOpen(open);
}

} // namespace yorbi
