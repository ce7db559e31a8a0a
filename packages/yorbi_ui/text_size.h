#pragma once

#include "core/change_notifier.h"

#include <QString>

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace yorbi {

// The app-wide text scale the user chose, over the size the device asks for.
class TextSize
{
public:
    enum Value { Standard, Large, Larger, Largest };
    static constexpr Value values[] = {Standard, Large, Larger, Largest};

    static QString storedName(Value value);
    static QString label(Value value);
    static QString subtitle(Value value);
    static double factor(Value value);

    // The chosen value; `changed` on every change.
    class Current : public ChangeNotifier
    {
    public:
        Value value() const { return m_value; }

    private:
        friend class TextSize;
        void set(Value value);
        Value m_value = Standard;
    };
    static Current &current();

    // Reads the stored choice; a missing or unknown name gives Standard. Failures keep the value held.
    static QCoro::Task<> load();
    // Changes the choice at once, then stores it; a failed write keeps it for this run.
    static QCoro::Task<> set(Value value);

    // Gives `page` and everything in it fonts at the current size, and again at every change.
    static void apply(QWidget *page);

    // What the device's text setting makes of size 1 (its logical font DPI over 96).
    static double deviceFactor();
    // The device's factor times the chosen one: what every font is scaled by.
    static double effectiveFactor();
    // Fixes the device's factor for tests (nullopt: the device's own again).
    static void setDeviceFactorForTesting(std::optional<double> factor);

    static inline const QString preferenceKey = QStringLiteral("yorbi_ui.text_size");
};

} // namespace yorbi
