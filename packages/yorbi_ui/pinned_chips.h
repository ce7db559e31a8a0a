#pragma once

#include "core/change_notifier.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace yorbi {

// What one chip of the bar shows.
struct PinnedChip
{
    YorbiGlyph icon;
    QString label;
    QString semanticsLabel;
    QColor colour;
    QColor ink;
    std::function<void()> onTap; // none: the text part does nothing
    QString offLabel;
    std::function<void()> onOff;
    bool busy = false;
};

// One source of a chip: the chip, or none, rebuilt whenever one of its notifiers changes.
struct PinnedChipSource
{
    QList<QPointer<ChangeNotifier>> listenables;
    std::function<std::optional<PinnedChip>(QWidget *context)> builder;
};

// A notifier that changes whenever any of the given notifiers does.
class MergedChanges : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit MergedChanges(const QList<QPointer<ChangeNotifier>> &sources, QObject *parent = nullptr);
};

// One chip: its text part (opens the setting) and its off part (busy dot while it runs).
class PinnedChipView : public QWidget
{
    Q_OBJECT
public:
    explicit PinnedChipView(PinnedChip chip, QWidget *parent = nullptr);

    const PinnedChip &chip() const { return m_chip; }
    QWidget *textPart() const { return m_text; }
    QWidget *offPart() const { return m_off; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PinnedChip m_chip;
    QWidget *m_text = nullptr;
    QWidget *m_off = nullptr;
};

// The bar of pinned chips above the application, shown while at least one chip is on;
// the application widget below keeps its state when the bar comes and goes.
class PinnedChips : public QWidget
{
    Q_OBJECT
public:
    PinnedChips(QWidget *child, QList<PinnedChipSource> sources = {}, bool status = true, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool isBarShown() const;
    QList<PinnedChipView *> chips() const;

private:
    void rebuildSources();
    void rebuildChips();

    QWidget *m_child;
    QList<PinnedChipSource> m_ownSources;
    bool m_status;
    QList<PinnedChipSource> m_sources;
    QWidget *m_bar;
    QPointer<MergedChanges> m_merged;
};

} // namespace yorbi
