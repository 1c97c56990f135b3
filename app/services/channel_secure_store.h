#pragma once

#include "services/secure_store.h"

// The secure store behind the host's "secure_storage" channel (the desktop keyring).
class ChannelSecureStore : public SecureStore {
public:
    std::optional<QString> read(const QString& key) override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
};
