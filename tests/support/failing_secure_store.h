#pragma once

#include "services/platform_error.h"
#include "services/secure_store.h"

// A secure store that is out of reach, as the desktop keyring is without a session bus: every
// call fails the way the host's channel fails.
class FailingSecureStore : public SecureStore {
public:
    std::optional<QString> read(const QString&) override { throw failure(); }
    void write(const QString&, const QString&) override { throw failure(); }
    void remove(const QString&) override { throw failure(); }

private:
    static PlatformError failure()
    {
        return PlatformError(
            QStringLiteral("Güvenli depo kullanılamadı: oturum veri yolu bulunamadı"),
            QStringLiteral("secure_storage_error"));
    }
};
