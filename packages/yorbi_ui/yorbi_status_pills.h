#pragma once

#include "core/change_notifier.h"
#include "core/counter_notifier.h"
#include "yorbi_ui/pinned_chips.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace yorbi {

namespace toolkit {
class Navigator;
}

// A state of the account that others notice for as long as it lasts (appearing offline).
struct YorbiStatusPill
{
    QString id; // unique, dotted lower case
    QPointer<ChangeNotifier> listenable;
    std::function<bool()> isOn;
    YorbiGlyph icon;
    std::function<QString(QWidget *context)> label;
    QColor colour;
    std::function<void(toolkit::Navigator *navigator)> openSetting; // none: no setting to open
    QString offLabel;
    std::function<QCoro::Task<>(QWidget *context)> turnOff; // throws when it fails
    bool badge = false;
};

// The process-wide registry of status pills. It knows nothing of the states: all it shows and
// does comes from the pills.
class YorbiStatusPills
{
public:
    // Registers `pill` (one with the same id is replaced in its place).
    static void add(YorbiStatusPill pill);
    // Whether the appear-offline pills are registered.
    static bool has();
    // The pills that are on now, in registration order.
    static QList<YorbiStatusPill> on();
    // Changes with every registration and every turn-off start and end, and with every pill.
    static std::unique_ptr<MergedChanges> listenable();
    static QList<PinnedChipSource> sources();

    static CounterNotifier &changes();
    static bool isBusy(const QString &id);
    // The chip of a pill for a chip's context.
    static PinnedChip chipFor(QWidget *context, const YorbiStatusPill &pill);
    // Ends the pill's state, one run at a time per pill; a failure is shown in the banner as
    // "Couldn't turn it off. " and the friendly error.
    static QCoro::Task<> turnOff(QWidget *context, YorbiStatusPill pill);
};

// The profile picture with the colour dot of the first badge pill that is on.
class YorbiStatusBadge : public QWidget
{
    Q_OBJECT
public:
    YorbiStatusBadge(QWidget *child, int size = 14, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The pill whose dot shows, if any.
    std::optional<YorbiStatusPill> shownPill() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QWidget *m_child;
    int m_size;
    std::optional<YorbiStatusPill> m_shown;
    std::unique_ptr<MergedChanges> m_listenable;
};

} // namespace yorbi
