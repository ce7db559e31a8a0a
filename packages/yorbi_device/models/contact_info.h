#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace yorbi {

// A phone number as typed, not normalised, with the free text that names its kind.
struct LabeledPhone
{
    QString number;
    std::optional<QString> label;

    // Nothing when the value is not a usable phone.
    static std::optional<LabeledPhone> fromJson(const Json &value);
    Json toJson() const;
    bool operator==(const LabeledPhone &) const = default;
};

struct LabeledEmail
{
    QString address;
    std::optional<QString> label;

    static std::optional<LabeledEmail> fromJson(const Json &value);
    Json toJson() const;
    bool operator==(const LabeledEmail &) const = default;
};

struct PostalAddress
{
    QString street;
    QString city;
    QString region;
    QString postalCode;
    QString country;
    std::optional<QString> label;

    // The label does not count.
    bool isEmpty() const;

    // Nothing when the value is no object or the address is empty.
    static std::optional<PostalAddress> fromJson(const Json &value);
    Json toJson() const;
    bool operator==(const PostalAddress &) const = default;
};

// The account (place) that holds a phone contact.
struct ContactAccountRef
{
    QString name;
    QString type;

    // A human label of the account type, such as "Google Contacts".
    QString service() const;
    // The label with the account name where that adds anything.
    QString describe() const;

    bool operator==(const ContactAccountRef &) const = default;
};

size_t qHash(const ContactAccountRef &ref, size_t seed = 0);

// A contact's details. Most contacts carry numbers and nothing else, so the rarely filled parts
// live in one shared block: a contact without them costs a few bytes.
class ContactInfo
{
public:
    struct Texts
    {
        QString firstName;
        QString middleName;
        QString lastName;
        QString prefix;
        QString suffix;
        QString nickname;
        QString company;
        QString jobTitle;
        QString notes;

        bool isEmpty() const;
        bool operator==(const Texts &) const = default;
    };

    ContactInfo() = default;
    explicit ContactInfo(Texts texts, QList<LabeledPhone> phones = {}, QList<LabeledEmail> emails = {},
                         QList<PostalAddress> addresses = {}, QList<ContactAccountRef> places = {},
                         std::optional<qint64> yorbiContactId = std::nullopt);

    const Texts &texts() const;
    const QString &firstName() const { return texts().firstName; }
    const QString &middleName() const { return texts().middleName; }
    const QString &lastName() const { return texts().lastName; }
    const QString &prefix() const { return texts().prefix; }
    const QString &suffix() const { return texts().suffix; }
    const QString &nickname() const { return texts().nickname; }
    const QString &company() const { return texts().company; }
    const QString &jobTitle() const { return texts().jobTitle; }
    const QString &notes() const { return texts().notes; }
    const QList<LabeledPhone> &phones() const { return m_phones; }
    const QList<LabeledEmail> &emails() const;
    const QList<PostalAddress> &addresses() const;
    const QList<ContactAccountRef> &places() const;
    // 1 or more when set.
    std::optional<qint64> yorbiContactId() const { return m_yorbiContactId; }

    static ContactInfo fromJson(const Json &object);
    // Never writes "phones" or "places": the backup upload adds its own forms of those.
    Json toJson() const;
    // The members of toJson(), appended to `object`, which holds none of their keys.
    void appendJson(Json &object) const;

    bool operator==(const ContactInfo &other) const;

private:
    struct Rare
    {
        Texts texts;
        QList<LabeledEmail> emails;
        QList<PostalAddress> addresses;
        QList<ContactAccountRef> places;
    };
    const Rare &rare() const;

    std::shared_ptr<const Rare> m_rare; // null when all of it is empty
    QList<LabeledPhone> m_phones;
    std::optional<qint64> m_yorbiContactId;
};

using ContactInfoPtr = std::shared_ptr<const ContactInfo>;

} // namespace yorbi
