/*
 * Builds a bar of stadium-shaped chips above an application widget, each chip made by a source's
 * builder. PinnedChips merges every source's notifiers into one MergedChanges, and any change
 * rebuilds all chips. A change in the status pills first rebuilds the source list and the merged
 * notifier. Each PinnedChipView holds two press targets split by a thin divider: a text part that
 * runs onTap and an off part that runs onOff or shows a busy dot. The bar is hidden whenever no
 * builder returns a chip.
 */
#include "yorbi_ui/pinned_chips.h"

#include "yorbi_ui/yorbi_busy_dot.h"
#include "yorbi_ui/yorbi_status_pills.h"

#include "toolkit/flow_layout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace yorbi {

namespace {

// A press target of the chip, at least 32 high, padded 12 by 4.
class ChipPart final : public QPushButton
{
public:
    ChipPart(QWidget *parent)
        : QPushButton(parent)
    {
        setFlat(true);
        setMinimumHeight(32);
        setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 4px 12px; }"));
    }
};

// Labels ignore the mouse so a press on the text lands on the enclosing button; bold is used for
// the off part, medium weight for the chip text.
QLabel *inkLabel(const QString &text, const QColor &ink, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    QFont font = label->font();
    font.setWeight(bold ? QFont::Bold : QFont::Medium);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

MergedChanges::MergedChanges(const QList<QPointer<ChangeNotifier>> &sources, QObject *parent)
    : ChangeNotifier(parent)
{
    // Null pointers in the list are skipped; each connection ends when this object or its source
    // is destroyed.
    for (const QPointer<ChangeNotifier> &source : sources) {
        if (source)
            connect(source, &ChangeNotifier::changed, this, [this] { notifyListeners(); });
    }
}

PinnedChipView::PinnedChipView(PinnedChip chip, QWidget *parent)
    : QWidget(parent)
    , m_chip(std::move(chip))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *text = new ChipPart(this);
    text->setObjectName(QStringLiteral("chipText"));
    text->setAccessibleName(m_chip.semanticsLabel);
    // Without onTap the text part is disabled, so it takes no presses and runs nothing.
    text->setEnabled(bool(m_chip.onTap));
    auto *textRow = new QHBoxLayout(text);
    textRow->setContentsMargins(12, 4, 12, 4);
    textRow->setSpacing(8);
    auto *icon = new QLabel(text);
    icon->setPixmap(m_chip.icon.icon(18, m_chip.ink).pixmap(18, 18));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    textRow->addWidget(icon);
    textRow->addWidget(inkLabel(m_chip.label, m_chip.ink, false, text));
    // The minimum width is the inner row's preferred width, so the icon and label are not clipped
    // when the flow layout is tight.
    text->setMinimumWidth(textRow->sizeHint().width());
    if (m_chip.onTap)
        connect(text, &QPushButton::clicked, this, [onTap = m_chip.onTap] { onTap(); });
    m_text = text;
    row->addWidget(text);

    auto *divider = new QWidget(this);
    divider->setFixedSize(1, 18);
    QColor line = m_chip.ink;
    line.setAlphaF(0.4f);
    divider->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,0.4);").arg(line.red()).arg(line.green()).arg(line.blue()));
    row->addWidget(divider, 0, Qt::AlignVCenter);

    auto *off = new ChipPart(this);
    off->setObjectName(QStringLiteral("chipOff"));
    off->setAccessibleName(m_chip.offLabel);
    // While busy, the off part is disabled and shows a busy dot instead of its label; its
    // accessible name stays offLabel either way.
    off->setEnabled(!m_chip.busy);
    auto *offRow = new QHBoxLayout(off);
    offRow->setContentsMargins(12, 4, 12, 4);
    if (m_chip.busy) {
        auto *dot = new YorbiBusyDot(14, m_chip.ink, 2, off);
        dot->setObjectName(QStringLiteral("busyDot"));
        offRow->addWidget(dot);
    } else {
        offRow->addWidget(inkLabel(m_chip.offLabel, m_chip.ink, true, off));
    }
    off->setMinimumWidth(offRow->sizeHint().width());
    // onOff is checked at press time, so a chip without one still shows an enabled off part that
    // does nothing.
    connect(off, &QPushButton::clicked, this, [onOff = m_chip.onOff] {
        if (onOff)
            onOff();
    });
    m_off = off;
    row->addWidget(off);
}

void PinnedChipView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath stadium;
    // A corner radius of half the height gives fully round ends at any width.
    stadium.addRoundedRect(rect(), height() / 2.0, height() / 2.0);
    painter.fillPath(stadium, m_chip.colour);
}

PinnedChips::PinnedChips(QWidget *child, QList<PinnedChipSource> sources, bool status, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_ownSources(std::move(sources))
    , m_status(status)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("pinnedChipsBar"));
    m_bar->setAutoFillBackground(true);
    auto *flow = new toolkit::FlowLayout(m_bar, 6, 4);
    flow->setContentsMargins(8, 4, 8, 4);
    m_bar->hide();
    column->addWidget(m_bar);
    // The child stays in the layout below the bar at all times, so showing or hiding the bar
    // leaves it in place.
    column->addWidget(m_child, 1);
    // The status pills can add or drop sources, which needs the source list rebuilt and not just
    // the chips.
    connect(&YorbiStatusPills::changes(), &ChangeNotifier::changed, this, &PinnedChips::rebuildSources);
    rebuildSources();
}

bool PinnedChips::isBarShown() const
{
    return !m_bar->isHidden();
}

QList<PinnedChipView *> PinnedChips::chips() const
{
    return m_bar->findChildren<PinnedChipView *>(Qt::FindDirectChildrenOnly);
}

void PinnedChips::rebuildSources()
{
    // Own sources come first, then the status pills when `status` is set, so chips appear in that
    // order.
    m_sources = m_ownSources;
    if (m_status)
        m_sources += YorbiStatusPills::sources();
    QList<QPointer<ChangeNotifier>> notifiers;
    for (const PinnedChipSource &source : m_sources)
        notifiers += source.listenables;
    // The previous merged notifier and its connections go before the new one is made, so old
    // notifiers stop triggering rebuilds. On the first call the guarded pointer is null and delete
    // does nothing.
    delete m_merged;
    m_merged = new MergedChanges(notifiers, this);
    connect(m_merged, &ChangeNotifier::changed, this, &PinnedChips::rebuildChips);
    rebuildChips();
}

void PinnedChips::rebuildChips()
{
    QLayout *flow = m_bar->layout();
    for (PinnedChipView *old : chips()) {
        flow->removeWidget(old);
        old->hide();
        // Detaching from the bar at once keeps chips(), which looks only at the bar's direct
        // children, from returning the old views before the deferred deletion runs.
        old->setParent(nullptr);
        old->deleteLater(); // its own button may be the one that caused this rebuild
    }
    int shown = 0;
    for (const PinnedChipSource &source : m_sources) {
        // A source without a builder only adds its notifiers; a builder that returns no chip shows
        // nothing for that source.
        if (!source.builder)
            continue;
        if (std::optional<PinnedChip> chip = source.builder(this)) {
            flow->addWidget(new PinnedChipView(*chip, m_bar));
            ++shown;
        }
    }
    m_bar->setVisible(shown > 0);
}

} // namespace yorbi
