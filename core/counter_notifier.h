#pragma once

#include "core/change_notifier.h"

namespace yorbi {

// An observable integer that only ever goes up; screens listen to it to rebuild.
class CounterNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    int value() const { return m_value; }
    void raise()
    {
        ++m_value;
        notifyListeners();
    }

private:
    int m_value = 0;
};

} // namespace yorbi
