#pragma once

#include <QObject>
#include <QWidget>

namespace yorbi {

// A marker: no scroll area below it gets the always-visible bar.
class NoScrollbars : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Gives every scroll area of the application its draggable bar with a track (the look is the
// theme's), except in popup routes other than dialogs and bottom sheets, inside calendar pickers
// and below a NoScrollbars marker, where no bar is shown at all.
class AppScrollBehavior : public QObject
{
    Q_OBJECT
public:
    // Watches the whole application from now on (once).
    static void install();
    static bool barless(const QWidget *context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppScrollBehavior() = default;
};

} // namespace yorbi
