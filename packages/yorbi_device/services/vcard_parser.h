#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace yorbi {

// One card of a vCard file: what the contacts need of it.
struct VCardContact
{
    QString name;          // formatted name, else the structured name, else ""
    QStringList numbers;   // the TEL values as written, in file order; never ""
    std::optional<qint64> contactId; // 1 or more
    qint64 frequency = 0;

    QString toString() const;
    bool operator==(const VCardContact &) const = default;
};

// Reads a tolerant subset of vCard 2.1, 3.0 and 4.0. It never fails: what it does not
// understand it skips. Stateless; one constant instance serves everyone.
class VCardParser
{
public:
    QList<VCardContact> parse(QStringView text) const;
    // The same for UTF-8 text, decoded piece by piece so that the whole text never needs to exist
    // in UTF-16 at once. The bytes must be valid UTF-8.
    QList<VCardContact> parseUtf8(QByteArrayView text, qsizetype pieceBytes = 1 << 20) const;

    static const VCardParser &shared();
};

} // namespace yorbi
