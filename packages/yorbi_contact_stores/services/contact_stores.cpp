#include "yorbi_contact_stores/services/contact_stores.h"

#include "yorbi_contact_stores/services/contact_store_exception.h"
#include "yorbi_device/services/contacts_cache.h"

namespace yorbi {

ContactStores::ContactStores(ContactsCache &cache)
    : m_cache(cache)
{
}

QCoro::Task<QList<ContactEntry>> ContactStores::phone(bool fresh)
{
    if (fresh)
        m_cache.clear();
    try {
        co_return co_await m_cache.contacts();
    } catch (const ContactsUnavailable &unavailable) {
        if (unavailable.retryable())
            throw ContactStoreException(unavailable.message());
    }
    co_return QList<ContactEntry>{};
}

} // namespace yorbi
