#pragma once

#include <QString>

namespace yorbi {

class ContactStore;

// What a copy between stores did.
struct CopyResult
{
    int copied = 0;       // reached the target
    int alreadyThere = 0; // left out: one of their numbers was already known
    int failed = 0;       // refused by the writer; always 0 for Yorbi Cloud
    int noNumber = 0;     // refused by the cloud for having no number it takes

    // "Copied 3 contacts to Yorbi Cloud; 2 already there."
    QString describe(const ContactStore &target) const;
    // "1 contact", else the number and " contacts"; the count wording of every store screen.
    static QString count(qint64 contacts);
};

} // namespace yorbi
