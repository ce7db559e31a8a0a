#pragma once

#include <QToolButton>
#include <qcoro/qcorotask.h>

#include <functional>

namespace yorbi {

// The app bar's profile button. Its menu holds the settings entry and "Show Hints"; the app bar
// knows the button by its type and adds no hints action of its own. The member's picture and the
// other entries of the menu come with the profile issue.
class YorbiProfileIcon : public QToolButton
{
    Q_OBJECT
public:
    // Opens the settings page for the screen of `context`.
    using OpenSettings = std::function<void(QWidget *context)>;

    YorbiProfileIcon(OpenSettings onSettings, QString settingsLabel, QWidget *parent = nullptr);

    const QString &settingsLabel() const { return m_settingsLabel; }
    // Opens the menu; completes once the chosen entry has been acted on.
    QCoro::Task<> openMenu();

private:
    OpenSettings m_onSettings;
    QString m_settingsLabel;
};

} // namespace yorbi
