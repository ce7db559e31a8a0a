/*
 * Keeps a process-wide list of status pills and turns it into pinned chips, a change signal and a
 * badge dot. add() registers pills, and on(), sources() and chipFor() read them. turnOff() marks a
 * pill busy while its turnOff coroutine runs and raises the shared change counter at both start
 * and end. YorbiStatusBadge rebuilds its merged listener whenever the registry changes, so pills
 * registered later are also heard.
 */
#include "yorbi_ui/yorbi_status_pills.h"

#include "yorbi_ui/friendly_error.h"
#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/nav_buttons.h"
#include "yorbi_ui/notification_bar.h"

#include "toolkit/navigator.h"
#include "toolkit/navigator_key.h"

#include <QPainter>

namespace yorbi {

namespace {

// busy holds the ids whose turnOff is running; changes is raised on every registration and every
// busy change.
struct Registry
{
    QList<YorbiStatusPill> pills;
    QSet<QString> busy;
    CounterNotifier changes;
};

Registry &registry()
{
    // A function-local static, created on first use and shared by every caller.
    static Registry shared;
    return shared;
}

QList<QPointer<ChangeNotifier>> notifiersOf(const YorbiStatusPill &pill)
{
    // A chip listens to its pill's own notifier and to the registry, so it also updates when the
    // pill's busy state starts or ends.
    return {pill.listenable, QPointer<ChangeNotifier>(&registry().changes)};
}

} // namespace

void YorbiStatusPills::add(YorbiStatusPill pill)
{
    QList<YorbiStatusPill> &pills = registry().pills;
    // A pill with an existing id replaces the old one in its place, keeping the registration
    // order; otherwise it is appended.
    const auto same = std::find_if(pills.begin(), pills.end(), [&](const YorbiStatusPill &p) { return p.id == pill.id; });
    if (same != pills.end())
        *same = std::move(pill);
    else
        pills.append(std::move(pill));
    registry().changes.raise();
}

bool YorbiStatusPills::has()
{
    const QList<YorbiStatusPill> &pills = registry().pills;
    return std::any_of(pills.begin(), pills.end(),
                       [](const YorbiStatusPill &p) { return p.id == QLatin1String("appear_offline.everyone"); });
}

QList<YorbiStatusPill> YorbiStatusPills::on()
{
    QList<YorbiStatusPill> shown;
    for (const YorbiStatusPill &pill : registry().pills) {
        // A pill without an isOn function never counts as on.
        if (pill.isOn && pill.isOn())
            shown.append(pill);
    }
    return shown;
}

std::unique_ptr<MergedChanges> YorbiStatusPills::listenable()
{
    // The merged listener covers only the pills registered at the time of the call; pills added
    // later need a new call.
    QList<QPointer<ChangeNotifier>> sources{&registry().changes};
    for (const YorbiStatusPill &pill : registry().pills)
        sources.append(pill.listenable);
    return std::make_unique<MergedChanges>(sources);
}

QList<PinnedChipSource> YorbiStatusPills::sources()
{
    QList<PinnedChipSource> made;
    for (const YorbiStatusPill &pill : registry().pills) {
        // Each source keeps its own copy of the pill and decides at call time whether a chip shows
        // at all.
        made.append(PinnedChipSource{notifiersOf(pill), [pill](QWidget *context) -> std::optional<PinnedChip> {
                                         if (!pill.isOn || !pill.isOn())
                                             return std::nullopt;
                                         return chipFor(context, pill);
                                     }});
    }
    return made;
}

CounterNotifier &YorbiStatusPills::changes()
{
    return registry().changes;
}

bool YorbiStatusPills::isBusy(const QString &id)
{
    return registry().busy.contains(id);
}

PinnedChip YorbiStatusPills::chipFor(QWidget *context, const YorbiStatusPill &pill)
{
    PinnedChip chip;
    chip.icon = pill.icon;
    chip.label = pill.label ? pill.label(context) : QString();
    chip.colour = pill.colour;
    // The ink is white on a dark pill colour and black otherwise.
    chip.ink = isDarkColour(pill.colour) ? QColor(Qt::white) : QColor(Qt::black);
    chip.semanticsLabel = chip.label + (pill.openSetting ? QStringLiteral(". Open its setting") : QString());
    if (pill.openSetting) {
        // The navigator is looked up when the chip is tapped, not when the chip is built.
        chip.onTap = [open = pill.openSetting] {
            if (toolkit::Navigator *navigator = NavHistory::navigatorKey().currentState())
                open(navigator);
        };
    }
    chip.offLabel = pill.offLabel;
    QPointer<QWidget> guarded(context);
    // The context is guarded, so a chip that outlives its widget passes null rather than a
    // dangling pointer.
    chip.onOff = [guarded, pill] { turnOff(guarded, pill); };
    chip.busy = isBusy(pill.id);
    return chip;
}

QCoro::Task<> YorbiStatusPills::turnOff(QWidget *context, YorbiStatusPill pill)
{
    Registry &shared = registry();
    // A second turn-off of the same pill while one is running returns at once.
    if (shared.busy.contains(pill.id))
        co_return;
    shared.busy.insert(pill.id);
    // Raising here lets chips show the pill as busy while the turn-off runs.
    shared.changes.raise();

    // The application navigator's overlay outlives the chip that was pressed.
    toolkit::Navigator *navigator = NavHistory::navigatorKey().currentState();
    QPointer<QWidget> shown = navigator ? static_cast<QWidget *>(navigator) : context;
    std::optional<QString> failure;
    try {
        if (pill.turnOff)
            co_await pill.turnOff(shown);
    } catch (...) {
        failure = QStringLiteral("Couldn't turn it off. ") + friendlyError(std::current_exception());
    }
    // The banner is shown only if the chosen widget still exists after the await.
    if (failure && shown)
        NotificationBar::show(shown, *failure);
    // The busy mark is cleared and the change raised on both success and failure.
    shared.busy.remove(pill.id);
    shared.changes.raise();
}

YorbiStatusBadge::YorbiStatusBadge(QWidget *child, int size, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_size(size)
{
    m_child->setParent(this);
    // On each registry change, a new merged listener replaces the old one, and the old one is
    // destroyed along with its connections, so newly added pills are listened to as well.
    connect(&YorbiStatusPills::changes(), &ChangeNotifier::changed, this, [this] {
        m_listenable = YorbiStatusPills::listenable();
        connect(m_listenable.get(), &ChangeNotifier::changed, this, &YorbiStatusBadge::refresh);
        refresh();
    });
    m_listenable = YorbiStatusPills::listenable();
    connect(m_listenable.get(), &ChangeNotifier::changed, this, &YorbiStatusBadge::refresh);
    refresh();
}

QSize YorbiStatusBadge::sizeHint() const
{
    return m_child->sizeHint() + QSize(2, 2);
}

void YorbiStatusBadge::resizeEvent(QResizeEvent *)
{
    // The picture is inset 2 pixels on the right and bottom, so the dot in the bottom-right corner
    // reaches past it.
    m_child->setGeometry(rect().adjusted(0, 0, -2, -2));
}

void YorbiStatusBadge::refresh()
{
    QStringList labels;
    m_shown.reset();
    for (const YorbiStatusPill &pill : YorbiStatusPills::on()) {
        if (!pill.badge)
            continue;
        // Only the first badge pill that is on gets the dot, but the accessible name joins the
        // labels of all of them; for example, two pills give "A. B".
        if (!m_shown)
            m_shown = pill;
        labels << (pill.label ? pill.label(this) : QString());
    }
    setAccessibleName(labels.join(QStringLiteral(". ")));
    update();
}

void YorbiStatusBadge::paintEvent(QPaintEvent *)
{
    if (!m_shown)
        return;
    // The dot overlaps the picture's bottom-right corner by 2 pixels on both sides.
    const QRectF dot(width() - m_size, height() - m_size, m_size, m_size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Window), 1.5));
    painter.setBrush(m_shown->colour);
    // The ellipse is inset by half the 1.5 pen width, so the outline stays inside the dot's
    // square.
    painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
    painter.setFont(m_shown->icon.font(9));
    painter.setPen(isDarkColour(m_shown->colour) ? Qt::white : Qt::black);
    painter.drawText(dot, Qt::AlignCenter, m_shown->icon.text());
}

} // namespace yorbi
