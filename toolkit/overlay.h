#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace yorbi::toolkit {

class Overlay;

// One entry above a navigator's routes (a banner, the hints layer). An entry that should let
// input through to the routes below sets Qt::WA_TransparentForMouseEvents.
class OverlayEntry : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayEntry(QWidget *parent = nullptr);
    ~OverlayEntry() override;

    Overlay *overlay() const { return m_overlay; }
    // Inserted into an overlay and not yet removed.
    bool isMounted() const { return m_overlay != nullptr; }
    // Mounted and drawn: true from the turn of the event loop after the insertion.
    bool isOnScreen() const { return isMounted() && m_built; }
    // Takes the entry off its overlay; it is deleted later. Does nothing when not mounted.
    void remove();

    // The entry's geometry inside the overlay's area; the whole area by default.
    virtual QRect placeIn(const QRect &area);
    // Places the entry again, for example after its content changed its height.
    void place();

Q_SIGNALS:
    void removed();

private:
    friend class Overlay;
    QPointer<Overlay> m_overlay;
    bool m_built = false;
};

// The layer above a navigator's routes; its entries are stacked in insertion order, newest on top.
class Overlay : public QObject
{
    Q_OBJECT
public:
    explicit Overlay(QWidget *host);

    // The overlay of the navigator that shows `context`, or null.
    static Overlay *of(const QWidget *context);

    QWidget *host() const { return m_host; }
    // Puts `entry` on top and takes ownership of it.
    void insert(OverlayEntry *entry);
    QList<OverlayEntry *> entries() const;

    // Places every entry again, for example after the host was resized.
    void relayout();
    // Keeps the entries above the routes after the navigator restacked them.
    void raiseEntries();

private:
    friend class OverlayEntry;
    void detach(OverlayEntry *entry);

    QWidget *m_host;
    QList<QPointer<OverlayEntry>> m_entries;
};

} // namespace yorbi::toolkit
