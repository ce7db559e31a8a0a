/*
 * Builds ContactStore values of four kinds: the whole phone, one account place, the cloud with its
 * newest backup if there is one, or one particular backup. The named constructors set the kind and
 * only the payload that kind reads. key, title, icon and color each switch on the kind, so only
 * place stores read m_place and only backup stores read m_backup. qHash hashes key, so stores with
 * the same key hash alike. colorOf picks a place's colour from its account type first and then
 * from its service label.
 */
#include "yorbi_contact_stores/services/contact_store.h"

#include "yorbi_contact_stores/services/store_glyphs.h"

#include <QHash>

#include <array>
#include <utility>

namespace yorbi {

namespace {
QColor argb(QRgb value)
{
    // The value is read as AARRGGBB, so 0xFF in the top byte makes the colour opaque.
    return QColor::fromRgba(value);
}
} // namespace

ContactStore ContactStore::place(ContactAccountRef place)
{
    ContactStore store;
    store.m_kind = Kind::place;
    store.m_place = std::move(place);
    return store;
}

ContactStore ContactStore::cloud(std::optional<ContactBackup> newest)
{
    ContactStore store;
    store.m_kind = Kind::cloud;
    store.m_backup = std::move(newest);
    return store;
}

ContactStore ContactStore::backup(ContactBackup backup)
{
    ContactStore store;
    store.m_kind = Kind::backup;
    store.m_backup = std::move(backup);
    return store;
}

QString ContactStore::key() const
{
    switch (m_kind) {
    case Kind::phone:
        return QStringLiteral("phone");
    case Kind::place:
        // A place with type com.google and name a@b gives "place:com.google:a@b".
        return QStringLiteral("place:") + m_place->type + u':' + m_place->name;
    case Kind::cloud:
        return QStringLiteral("cloud");
    case Kind::backup:
        // A backup with id 42 gives "backup:42".
        return QStringLiteral("backup:") + QString::number(m_backup->id);
    }
    // Reached only when m_kind holds none of the four kinds.
    return {};
}

QString ContactStore::title() const
{
    switch (m_kind) {
    case Kind::phone:
        return QStringLiteral("This phone (all places)");
    case Kind::place:
        return m_place->describe();
    case Kind::cloud:
        return cloudTitle;
    case Kind::backup:
        // The backup is named by its creation time as ContactsBackupService::stamp writes it.
        return QStringLiteral("Backup of ") + ContactsBackupService::stamp(m_backup->createdAt);
    }
    return {};
}

YorbiGlyph ContactStore::icon() const
{
    switch (m_kind) {
    case Kind::phone:
        return YorbiGlyph::material(StoreGlyph::smartphone);
    case Kind::place: {
        const QString service = m_place->service();
        // The service label must match exactly.
        if (service == QStringLiteral("This device"))
            return YorbiGlyph::material(StoreGlyph::phoneAndroid);
        if (service == QStringLiteral("SIM card"))
            return YorbiGlyph::material(StoreGlyph::simCard);
        if (service == QStringLiteral("Google Contacts"))
            return YorbiGlyph::material(StoreGlyph::cloud);
        // Any other service gets the generic account glyph.
        return YorbiGlyph::material(MaterialGlyph::accountCircle);
    }
    case Kind::cloud:
        return YorbiGlyph::material(StoreGlyph::cloudDone);
    case Kind::backup:
        return YorbiGlyph::material(StoreGlyph::history);
    }
    return {};
}

std::optional<QColor> ContactStore::color() const
{
    switch (m_kind) {
    case Kind::phone:
        return std::nullopt;
    case Kind::place:
        return colorOf(*m_place);
    case Kind::cloud:
        // The same colour that colorOf gives to the cloud account type.
        return argb(0xFFD67FE6);
    case Kind::backup:
        return argb(0xFFAD1457);
    }
    return std::nullopt;
}

std::optional<QColor> ContactStore::colorOf(const ContactAccountRef &place)
{
    // The type is compared in lower case, so COM.GOOGLE matches. The exact com.google check comes
    // before the substring check, and any other type containing google gets the second colour.
    const QString type = place.type.toLower();
    if (type == QStringLiteral("org.calderwisp.cloud"))
        return argb(0xFFD67FE6);
    if (type == QStringLiteral("com.google"))
        return argb(0xFFEA4335);
    if (type.contains(QStringLiteral("google")))
        return argb(0xFF34A853);

    // Checked only after the type checks, so a com.google place gets the com.google colour
    // whatever its service label is.
    static const std::array<std::pair<const char16_t *, QRgb>, 19> byService{{
        {u"WhatsApp", 0xFF25D366},        {u"WhatsApp Business", 0xFF25D366}, {u"Signal", 0xFF3A76F0},
        {u"Telegram", 0xFF229ED9},        {u"Viber", 0xFF7360F2},             {u"Skype", 0xFF00AFF0},
        {u"Facebook", 0xFF0866FF},        {u"Messenger", 0xFF0866FF},         {u"LinkedIn", 0xFF0A66C2},
        {u"Exchange", 0xFF0078D4},        {u"Outlook", 0xFF0078D4},           {u"Samsung", 0xFF1428A0},
        {u"Samsung account", 0xFF1428A0}, {u"Motorola", 0xFF5C92FA},          {u"Mi account", 0xFFFF6900},
        {u"Huawei ID", 0xFFCF0A2C},       {u"iCloud", 0xFF3693F3},            {u"SIM card", 0xFFF9A825},
        {u"This device", 0xFF607D8B},
    }};
    const QString service = place.service();
    // Matches the label exactly and in the same case. The first entry that matches wins, and an
    // unknown label gives no colour.
    for (const auto &[label, colour] : byService) {
        if (service == QStringView(label))
            return argb(colour);
    }
    return std::nullopt;
}

size_t qHash(const ContactStore &store, size_t seed)
{
    // Hashes by key alone, so two stores with equal keys fall in the same bucket.
    return qHash(store.key(), seed);
}

} // namespace yorbi
