#pragma once

#include <QObject>

namespace yorbi {

// A long-lived object that tells its listeners when its state changed.
class ChangeNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();

protected:
    void notifyListeners() { Q_EMIT changed(); }
};

} // namespace yorbi
