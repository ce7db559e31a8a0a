#pragma once

#include "yorbi_contact_stores/services/contacts_backup_service.h"
#include "yorbi_device/models/contact_info.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <optional>

namespace yorbi {

// A place that holds a set of contacts: this phone, one of its accounts, Yorbi Cloud (the newest
// backup) or an older backup. Two stores are the same store exactly when their keys are equal.
class ContactStore
{
public:
    enum class Kind { phone, place, cloud, backup };

    static inline const QString cloudTitle = QStringLiteral("Yorbi Cloud");

    // This phone.
    ContactStore() = default;
    static ContactStore phone() { return {}; }
    static ContactStore place(ContactAccountRef place);
    static ContactStore cloud(std::optional<ContactBackup> newest);
    static ContactStore backup(ContactBackup backup);

    Kind kind() const { return m_kind; }
    bool isCloud() const { return m_kind == Kind::cloud; }
    // "phone", "place:" + type + ":" + name, "cloud" or "backup:" + id.
    QString key() const;
    QString title() const;
    YorbiGlyph icon() const;
    // None: pages use the theme's primary colour.
    std::optional<QColor> color() const;

    // The newest backup of Yorbi Cloud, or the backup of a backup store.
    const std::optional<ContactBackup> &heldBackup() const { return m_backup; }
    const std::optional<ContactAccountRef> &heldPlace() const { return m_place; }

    // The brand colour of a phone account, or none.
    static std::optional<QColor> colorOf(const ContactAccountRef &place);

    bool operator==(const ContactStore &other) const { return key() == other.key(); }

private:
    Kind m_kind = Kind::phone;
    std::optional<ContactBackup> m_backup;
    std::optional<ContactAccountRef> m_place;
};

size_t qHash(const ContactStore &store, size_t seed = 0);

} // namespace yorbi

Q_DECLARE_METATYPE(yorbi::ContactStore)
