#pragma once

#include <QVariantMap>

#include "utils/preference_store.h"

// A preference store held in memory, for tests and for a run without a settings file.
class MemoryPreferenceStore : public PreferenceStore {
public:
    QVariant value(const QString& key) const override { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) override
    {
        m_values.insert(key, value);
    }
    void remove(const QString& key) override { m_values.remove(key); }
    bool contains(const QString& key) const override { return m_values.contains(key); }
    QStringList keys() const override { return m_values.keys(); }

private:
    QVariantMap m_values;
};
