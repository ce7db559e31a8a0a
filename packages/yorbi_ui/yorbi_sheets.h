#pragma once

#include "yorbi_ui/yorbi_actions.h"

#include <QList>
#include <QRect>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace yorbi {

struct YorbiSheetOptions
{
    // Content that scrolls by itself; otherwise it is put in a scroll view of at most 85% of
    // the window's height with an always-visible scroll bar.
    bool scrollable = false;
    bool dragHandle = false;
};

// Opens a modal bottom sheet on the root navigator of `context`; completes with the value it
// was closed with, or an invalid QVariant when dismissed (scrim, Escape, back, downward drag)
// or when there is no navigator.
QCoro::Task<QVariant> yorbiSheet(QWidget *context, std::function<QWidget *()> builder, YorbiSheetOptions options = {});

// Opens a popup menu of `entries` just under `globalRect`, given in the coordinates of the
// top-level window (QWidget::mapTo(window(), ...)); completes with
// the chosen entry's value, or an invalid QVariant when dismissed or without a navigator.
QCoro::Task<QVariant> yorbiMenu(QWidget *context, QRect globalRect, QList<YorbiMenuEntry> entries);

} // namespace yorbi
