/*
 * Provides the one process-wide ContactColours and its lookup, which returns no colour whatever
 * id, name or numbers it is given.
 */
#include "yorbi_device_contacts/contact_colours.h"

namespace yorbi {

ContactColours &ContactColours::instance()
{
    // A function-local static, built on the first call and shared by every later one.
    static ContactColours colours;
    return colours;
}

std::optional<ContactColour> ContactColours::of(const std::optional<QString> &, const std::optional<QString> &,
                                                const QStringList &) const
{
    return std::nullopt;
}

} // namespace yorbi
