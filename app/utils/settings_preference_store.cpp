#include "utils/settings_preference_store.h"

SettingsPreferenceStore::SettingsPreferenceStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
                 QStringLiteral("Orvanta"))
{}

QVariant SettingsPreferenceStore::value(const QString& key) const
{
    return m_settings.value(key);
}

void SettingsPreferenceStore::setValue(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}

void SettingsPreferenceStore::remove(const QString& key)
{
    m_settings.remove(key);
    m_settings.sync();
}

bool SettingsPreferenceStore::contains(const QString& key) const
{
    return m_settings.contains(key);
}

QStringList SettingsPreferenceStore::keys() const
{
    return m_settings.allKeys();
}
