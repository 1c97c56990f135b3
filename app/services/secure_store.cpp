/*
 * Keeps the one process-wide store in a function-local static, built on first use; setInstance()
 * destroys the store it replaces, so references from instance() must not outlive that call.
 */
#include "services/secure_store.h"

#include "services/channel_secure_store.h"

namespace {

std::unique_ptr<SecureStore>& installed()
{
    static std::unique_ptr<SecureStore> store;
    return store;
}

}  // namespace

SecureStore& SecureStore::instance()
{
    std::unique_ptr<SecureStore>& store = installed();
    if (!store) {
        store = std::make_unique<ChannelSecureStore>();
    }
    return *store;
}

void SecureStore::setInstance(std::unique_ptr<SecureStore> store)
{
    installed() = std::move(store);
}
