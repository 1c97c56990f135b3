#pragma once

#include <QString>

#include <memory>
#include <optional>

// The platform's store for secrets (mail passwords, network tokens). One current instance
// serves the program: the host's keyring channel, or an in-memory store in tests. Secrets
// never go to the preference store or to a log.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    // None when nothing is stored under the key; throws PlatformError when the store fails.
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual void write(const QString& key, const QString& value) = 0;
    // Removing an absent key is no error.
    virtual void remove(const QString& key) = 0;

    // The current store; the host's channel unless one was installed.
    static SecureStore& instance();
    // Installs a store; null restores the host's channel.
    static void setInstance(std::unique_ptr<SecureStore> store);
};
