#pragma once

#include <QString>

namespace yorbi::platform {

// The application-data folder, named from the organisation and application names
// ("Yorbi", "Yorbi Contacts"): ~/.local/share/Yorbi/Yorbi Contacts on Linux.
class AppData
{
public:
    static inline const QString organisation = QStringLiteral("Yorbi");
    static inline const QString application = QStringLiteral("Yorbi Contacts");

    // The folder, created when missing.
    static QString folder();
    // A path inside the folder.
    static QString path(const QString &fileName);
};

} // namespace yorbi::platform
