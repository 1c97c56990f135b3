#pragma once

#include "native_plugin.h"

// Secrets in the desktop's keyring (the Secret Service on Linux) through QtKeychain, under
// one service name. Nothing is ever written in the clear: without a keyring every call
// fails.
class SecureStoragePlugin : public NativePlugin {
public:
    explicit SecureStoragePlugin(QString service = QStringLiteral("Orvanta"));

    const QString& service() const { return m_service; }

private:
    QString m_service;
};
