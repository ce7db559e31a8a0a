#pragma once

#include <QLineEdit>

class QAction;

namespace yorbi {

// The app bar's search field: a "Clear" button while there is text; Escape empties the text,
// or, when it is already empty, takes the focus away. The screen listens to textChanged.
class YorbiSearchField : public QLineEdit
{
    Q_OBJECT
public:
    explicit YorbiSearchField(const QString &hint, QWidget *parent = nullptr);

    QAction *clearAction() const { return m_clear; }

private:
    void onEscape();

    QAction *m_clear;
};

} // namespace yorbi
