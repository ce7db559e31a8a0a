#pragma once

#include "yorbi_device/models/contact_entry.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace yorbi {

class ContactsCache;

// The one service over the contact stores, built on the application's contacts cache.
class ContactStores
{
public:
    explicit ContactStores(ContactsCache &cache);
    ContactStores(const ContactStores &) = delete;
    ContactStores &operator=(const ContactStores &) = delete;

    ContactsCache &cache() const { return m_cache; }

    // The contacts of this device; `fresh` reads the source again. A failure the user can act on
    // (no file picked) is a ContactStoreException; a source without usable contacts gives none.
    QCoro::Task<QList<ContactEntry>> phone(bool fresh = false);

private:
    ContactsCache &m_cache;
};

} // namespace yorbi
