#pragma once

#include "yorbi_device_contacts/contact_palette.h"

#include "core/change_notifier.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace yorbi {

// Which colour each contact wears. Nobody wears one yet; listeners hear of every change.
class ContactColours : public ChangeNotifier
{
    Q_OBJECT
public:
    static ContactColours &instance();

    std::optional<ContactColour> of(const std::optional<QString> &id, const std::optional<QString> &name = {},
                                    const QStringList &numbers = {}) const;

private:
    ContactColours() = default;
};

} // namespace yorbi
