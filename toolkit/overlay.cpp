/*
 * Overlay entries are widgets parented to the host, and the overlay holds them only through
 * QPointers, so destroyed entries drop out by themselves. Insertion mounts, places, shows and
 * raises an entry; remove or the entry's destructor detaches it.
 */
#include "toolkit/overlay.h"

#include "toolkit/navigator.h"

namespace yorbi::toolkit {

OverlayEntry::OverlayEntry(QWidget *parent)
    : QWidget(parent)
{
}

OverlayEntry::~OverlayEntry()
{
    // An entry destroyed without remove() still leaves the overlay's list.
    if (m_overlay)
        m_overlay->detach(this);
}

void OverlayEntry::remove()
{
    if (!m_overlay)
        return;
    m_overlay->detach(this);
    m_overlay = nullptr;
    hide();
    deleteLater();
    // Emitted last, so handlers already see the entry as unmounted and hidden.
    Q_EMIT removed();
}

QRect OverlayEntry::placeIn(const QRect &area)
{
    return area;
}

void OverlayEntry::place()
{
    if (m_overlay)
        setGeometry(placeIn(m_overlay->host()->rect()));
}

Overlay::Overlay(QWidget *host)
    : QObject(host)
    , m_host(host)
{
}

Overlay *Overlay::of(const QWidget *context)
{
    Navigator *navigator = Navigator::of(context);
    return navigator ? &navigator->overlay() : nullptr;
}

void Overlay::insert(OverlayEntry *entry)
{
    entry->m_overlay = this;
    // Reset so a re-inserted entry counts as not drawn until the queued call below runs.
    entry->m_built = false;
    entry->setParent(m_host);
    m_entries.append(entry);
    entry->place();
    entry->show();
    entry->raise();
    // Like a frame of the toolkit: an entry counts as drawn once the event loop came round.
    QMetaObject::invokeMethod(
        entry, [entry] { entry->m_built = entry->isMounted(); }, Qt::QueuedConnection);
}

QList<OverlayEntry *> Overlay::entries() const
{
    QList<OverlayEntry *> live;
    // Entries already destroyed are skipped.
    for (const QPointer<OverlayEntry> &entry : m_entries) {
        if (entry)
            live.append(entry);
    }
    return live;
}

void Overlay::relayout()
{
    for (OverlayEntry *entry : entries())
        entry->place();
}

void Overlay::raiseEntries()
{
    for (OverlayEntry *entry : entries())
        entry->raise();
}

void Overlay::detach(OverlayEntry *entry)
{
    // Null pointers to destroyed entries are pruned at the same time.
    m_entries.removeIf([entry](const QPointer<OverlayEntry> &held) { return held == entry || !held; });
}

} // namespace yorbi::toolkit
