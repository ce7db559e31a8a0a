#include "phone_book.h"

#include "yorbi_contact_stores/services/contacts_backup_service.h"

namespace yorbi::bench {

// Contacts as a phone book holds them: every one with one to three numbers, one in three with
// typed phones and a first and last name, one in five with an e-mail address and a place, one in
// ten with a postal address and notes.
QList<ContactEntry> phoneBook()
{
    QList<ContactEntry> entries;
    entries.reserve(contactCount);
    for (int n = 0; n < contactCount; ++n) {
        QStringList numbers;
        for (int k = 0; k <= n % 3; ++k)
            numbers.append(QStringLiteral("+1%1").arg(2015550000LL + n * 3 + k));
        ContactInfoPtr info;
        if (n % 3 == 0) {
            ContactInfo::Texts texts;
            texts.firstName = QStringLiteral("First%1").arg(n);
            texts.lastName = QStringLiteral("Last%1").arg(n);
            if (n % 10 == 0)
                texts.notes = QStringLiteral("Met at the conference in spring, call before noon. %1").arg(n);
            QList<LabeledPhone> phones{{QStringLiteral("(201) 555-%1").arg(n * 3 % 10000, 4, 10, QLatin1Char('0')), QStringLiteral("mobile")}};
            QList<LabeledEmail> emails;
            QList<ContactAccountRef> places;
            if (n % 5 == 0) {
                emails.append({QStringLiteral("person%1@mail.example").arg(n), QStringLiteral("home")});
                places.append({QStringLiteral("me@mail.example"), QStringLiteral("com.google")});
            }
            QList<PostalAddress> addresses;
            if (n % 10 == 0)
                addresses.append({QStringLiteral("%1 Main Street").arg(n), QStringLiteral("Springfield"), QStringLiteral("IL"),
                                  QStringLiteral("62701"), QStringLiteral("USA"), QStringLiteral("home")});
            info = std::make_shared<const ContactInfo>(texts, phones, emails, addresses, places);
        }
        entries.append(ContactEntry{QString::number(n), QStringLiteral("First%1 Last%1").arg(n), numbers, std::nullopt, info});
    }
    return entries;
}

QByteArray uploadBody(const QList<ContactEntry> &entries)
{
    QList<Json> maps;
    maps.reserve(entries.size());
    for (const ContactEntry &entry : entries)
        maps.append(ContactsBackupService::outgoing(entry));
    return ContactsBackupService::uploadForm(maps, false).body;
}

} // namespace yorbi::bench
