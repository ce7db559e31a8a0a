#pragma once

#include "core/json.h"
#include "yorbi_device/models/contact_entry.h"
#include "yorbi_device/models/contact_info.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi {

class PhoneNormalizer;
class VCardParser;

// A contact as a source yields it, before its numbers are normalised.
struct RawContact
{
    QString id;
    QString displayName;     // as the source gives it, maybe empty or padded
    QStringList numbers;     // as typed, in source order
    std::optional<QByteArray> photo;
    ContactInfoPtr info;
    qint64 frequency = 0;    // use count; 0 when the source gives none

    // Nothing when the value is not a raw contact.
    static std::optional<RawContact> fromJson(const Json &value);
    Json toJson() const;
};

// Where raw contacts come from.
class ContactsRepository
{
public:
    virtual ~ContactsRepository() = default;

    virtual QCoro::Task<QList<RawContact>> loadRaw() = 0;
    virtual QCoro::Task<std::optional<RawContact>> loadOne(QString id);
    // Opens the contact in the device's own contacts program.
    virtual QCoro::Task<bool> openEditor(QString id);
    // Opens the device's form for a new contact; the new contact's id.
    virtual QCoro::Task<std::optional<QString>> openNewContact(QString name, std::optional<QString> number);

    // The entries to show, in display order: numbers normalised, unique and sorted; contacts
    // without a usable number dropped.
    static QList<ContactEntry> normalize(const QList<RawContact> &raw, const PhoneNormalizer &normalizer);
};

// The desktop's source: the text of a vCard file the user picked, or the contacts of a cloud
// backup, whichever was given last.
class VCardContactsRepository : public ContactsRepository
{
public:
    explicit VCardContactsRepository(const VCardParser &parser);

    // The file dialog; false when the user cancelled (the repository then stays as it was).
    // Dialog and read failures propagate, with the repository unchanged.
    QCoro::Task<bool> pickFile();
    void useServerContacts(const QList<RawContact> &contacts);

    bool holdsFile() const { return m_vcfContacts.has_value(); }
    bool holdsServerContacts() const { return m_serverContacts.has_value(); }

    QCoro::Task<QList<RawContact>> loadRaw() override;

    static QList<RawContact> rawFromVcf(QStringView text);

private:
    const VCardParser &m_parser;
    // The contacts of the file picked last, read once: the text always reads the same, and it
    // is far bigger than they are, so it is never held whole.
    std::optional<QList<RawContact>> m_vcfContacts;
    std::optional<QList<RawContact>> m_serverContacts;
};

} // namespace yorbi
