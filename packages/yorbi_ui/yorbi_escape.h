#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace yorbi {

// Catches the press of Escape in a field: calls the callback and takes the key; the release,
// key repeats and every other key pass on.
class YorbiEscape : public QObject
{
    Q_OBJECT
public:
    YorbiEscape(QWidget *child, std::function<void()> onEscape);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onEscape;
};

} // namespace yorbi
