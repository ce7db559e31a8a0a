#pragma once

#include "yorbi_ui/hints_layout.h"

#include <QList>
#include <qcoro/qcorotask.h>

class QWidget;

namespace yorbi {

// "Show hints": every tooltip visible on the current screen as a labelled callout over the
// darkened window; hints without a free place are numbered and listed.
class YorbiHints
{
public:
    // Opens the overlay for the screen of `context` and completes when it closed; shows the
    // banner "No hints on this screen." instead when there are none.
    static QCoro::Task<> show(QWidget *context);
    // The visible, uncovered tooltips of the screen of `context`, in window coordinates, sorted.
    static QList<Hint> find(const QWidget *context);
};

} // namespace yorbi
