/*
 * Fills a QComboBox with (label, value) pairs, selects the entry whose data matches the given
 * value, and reports the user's choices through the callback.
 */
#include "yorbi_ui/yorbi_dropdown.h"

namespace yorbi {

YorbiDropdown::YorbiDropdown(const QList<QPair<QString, QVariant>> &items, const QVariant &value,
                             std::function<void(const QVariant &)> onChanged, QWidget *parent)
    : QComboBox(parent)
{
    for (const auto &[label, itemValue] : items)
        addItem(label, itemValue);
    // A value that is not in the list gives index -1, so no entry is selected.
    setCurrentIndex(findData(value));
    setEnabled(bool(onChanged));
    if (onChanged) {
        connect(this, &QComboBox::activated, this, [this, onChanged](int index) { onChanged(itemData(index)); });
    }
}

} // namespace yorbi
