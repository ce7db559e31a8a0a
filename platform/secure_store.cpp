/*
 * Chooses the secure store instance() returns: an installed test store first, else a keychain
 * store named after the application, built on the first call needing it.
 */
#include "platform/secure_store.h"

#include "platform/app_data.h"
#include "platform/secure_store_keychain.h"

namespace yorbi::platform {

namespace {
SecureStore *installed = nullptr;
}

SecureStore &SecureStore::instance()
{
    if (installed)
        return *installed;
    static KeychainSecureStore keychain(AppData::application);
    return keychain;
}

void SecureStore::setInstanceForTesting(SecureStore *store)
{
    installed = store;
}

} // namespace yorbi::platform
