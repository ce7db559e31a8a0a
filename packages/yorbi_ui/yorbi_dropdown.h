#pragma once

#include <QComboBox>

#include <functional>

namespace yorbi {

// The framed drop-down: enabled only when it has a callback for changes.
class YorbiDropdown : public QComboBox
{
    Q_OBJECT
public:
    // Entries are (label, value); the callback gets the chosen value.
    YorbiDropdown(const QList<QPair<QString, QVariant>> &items, const QVariant &value,
                  std::function<void(const QVariant &)> onChanged, QWidget *parent = nullptr);
};

} // namespace yorbi
