#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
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

class VCardUtf8Reader;

// Reads a tolerant subset of vCard 2.1, 3.0 and 4.0. It never fails: what it does not
// understand it skips. Stateless; one constant instance serves everyone.
class VCardParser
{
public:
    QList<VCardContact> parse(QStringView text) const;
    // The same for UTF-8 text, decoded piece by piece so that the whole text never needs to exist
    // in UTF-16 at once. Text that is not valid UTF-8 gives no cards.
    QList<VCardContact> parseUtf8(QByteArrayView text, qsizetype pieceBytes = 1 << 20) const;
    // A reader of UTF-8 text that arrives a block at a time, such as a file being read.
    VCardUtf8Reader utf8Reader(qsizetype pieceBytes = 1 << 20) const;

    static const VCardParser &shared();
};

class CardReader;

// Reads cards from UTF-8 text handed over in blocks of any size. Whenever at least `pieceBytes`
// are waiting, the whole logical lines among them are decoded and read, so that the whole text
// never needs to exist at once, neither as UTF-8 nor as UTF-16.
class VCardUtf8Reader
{
public:
    explicit VCardUtf8Reader(qsizetype pieceBytes);
    VCardUtf8Reader(VCardUtf8Reader &&) noexcept;
    ~VCardUtf8Reader();

    // The next bytes of the text. False once the text so far is not valid UTF-8; the reader
    // then takes no more.
    bool append(QByteArrayView bytes);
    // The cards of the whole text; nothing when it is not valid UTF-8.
    std::optional<QList<VCardContact>> finish();

private:
    bool read(qsizetype end);

    std::unique_ptr<CardReader> m_reader;
    qsizetype m_pieceBytes;
    QByteArray m_pending;   // bytes not read yet
    qsizetype m_checked = 0; // m_pending holds no place to cut before this
    QString m_decoded;      // reused for every piece
    bool m_valid = true;
};

} // namespace yorbi
