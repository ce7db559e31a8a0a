#pragma once

#include "core/change_notifier.h"

namespace yorbi {

// A process-wide flag that tells its listeners when it flips.
class BoolNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit BoolNotifier(bool value = false) : m_value(value) {}

    bool value() const { return m_value; }
    void set(bool value)
    {
        if (value == m_value)
            return;
        m_value = value;
        notifyListeners();
    }

private:
    bool m_value;
};

} // namespace yorbi
