#pragma once

#include "yorbi_device/models/contact_info.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace yorbi {

// A contact as shown: its numbers in international form, unique and sorted.
struct ContactEntry
{
    QString id;
    QString name;
    QStringList numbers;
    std::optional<QByteArray> photo;
    ContactInfoPtr info;

    // 0 for a name that begins with anything but a digit, 1 for one that begins with a digit,
    // 2 for an empty name or one that is only a number.
    int sortRank() const { return sortRankOf(name); }
    // One or two capital letters for an avatar, or "?".
    QString initials() const;

    // The display order: negative when `a` comes first, 0 when the two rank alike.
    static int compareForDisplay(const ContactEntry &a, const ContactEntry &b);
    static int sortRankOf(QStringView name);
    // Sorts into display order; entries that rank alike keep their order.
    static void sortForDisplay(QList<ContactEntry> &entries);

    QString toString() const;

    // Details and photo take no part.
    bool operator==(const ContactEntry &other) const
    {
        return id == other.id && name == other.name && numbers == other.numbers;
    }
};

size_t qHash(const ContactEntry &entry, size_t seed = 0);

} // namespace yorbi
