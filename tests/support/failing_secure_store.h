#pragma once

#include "services/memory_secure_store.h"
#include "services/platform_error.h"
#include "services/secure_store.h"

// How the host's channel fails when the desktop keyring is out of reach.
inline PlatformError secureStoreFailure()
{
    return PlatformError(QStringLiteral("Güvenli depo kullanılamadı: oturum veri yolu bulunamadı"),
                         QStringLiteral("secure_storage_error"));
}

// A secure store that is out of reach, as the desktop keyring is without a session bus: every
// call fails the way the host's channel fails.
class FailingSecureStore : public SecureStore {
public:
    std::optional<QString> read(const QString&) override { throw secureStoreFailure(); }
    void write(const QString&, const QString&) override { throw secureStoreFailure(); }
    void remove(const QString&) override { throw secureStoreFailure(); }
};

// A secure store in memory that still reads but, while `refusing`, fails every change: a
// keyring that was locked after the program read from it.
class WriteRefusingSecureStore : public MemorySecureStore {
public:
    bool refusing = false;

    void write(const QString& key, const QString& value) override
    {
        if (refusing) {
            throw secureStoreFailure();
        }
        MemorySecureStore::write(key, value);
    }
    void remove(const QString& key) override
    {
        if (refusing) {
            throw secureStoreFailure();
        }
        MemorySecureStore::remove(key);
    }
};
