/*
 * Keeps the values in a hash that lives as long as the object.
 */
#pragma once

#include <QHash>

#include "services/secure_store.h"

// A secure store held in memory, for tests.
class MemorySecureStore : public SecureStore {
public:
    std::optional<QString> read(const QString& key) override
    {
        const auto it = m_values.constFind(key);
        // A missing key gives nullopt, which differs from a stored empty string.
        return it == m_values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    // Writing an existing key replaces its value.
    void write(const QString& key, const QString& value) override { m_values.insert(key, value); }
    void remove(const QString& key) override { m_values.remove(key); }

private:
    QHash<QString, QString> m_values;
};
