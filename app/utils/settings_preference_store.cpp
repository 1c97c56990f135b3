/*
 * Keeps the user's settings in a map in memory and passes each change on to a writer thread. The
 * constructor fills the map from the native settings; from then on reads touch only the map, under
 * the mutex. A change goes into the map first and then into the writer's queue, so a read that
 * follows it sees the new value before the disk does.
 */
#include "utils/settings_preference_store.h"

#include <QSettings>

#include "utils/settings_writer.h"

namespace {
QSettings userSettings()
{
    return {QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
            QStringLiteral("Orvanta")};
}

// A removed key takes the keys under it along, as in the settings file; an empty one takes all.
bool isUnder(const QString& key, const QString& removed)
{
    // The slash keeps siblings apart: removing "a" takes "a/b" along but leaves "ab".
    return removed.isEmpty() || key == removed || key.startsWith(removed + QLatin1Char('/'));
}
}  // namespace

SettingsPreferenceStore::SettingsPreferenceStore()
{
    {
        QSettings settings = userSettings();
        for (const QString& key : settings.allKeys()) {
            m_values.insert(key, settings.value(key));
        }
    }
    // This function runs on the writer's thread. It captures nothing and opens its own QSettings,
    // so it needs neither the map nor its mutex.
    m_writer = std::make_unique<SettingsWriter>([](const QList<SettingsWriter::Change>& changes) {
        // Read anew at each batch, so that what another copy of the program wrote is kept.
        QSettings settings = userSettings();
        for (const SettingsWriter::Change& change : changes) {
            // A change without a value stands for a removal.
            if (change.value) {
                settings.setValue(change.key, *change.value);
            } else {
                settings.remove(change.key);
            }
        }
        settings.sync();
    });
}

// Defined here, where SettingsWriter is a complete type, as unique_ptr needs that to delete it.
// Deleting the writer waits until its queue is written.
SettingsPreferenceStore::~SettingsPreferenceStore() = default;

QVariant SettingsPreferenceStore::value(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.value(key);
}

void SettingsPreferenceStore::setValue(const QString& key, const QVariant& value)
{
    {
        std::lock_guard lock(m_mutex);
        m_values.insert(key, value);
    }
    m_writer->add({key, value});
}

void SettingsPreferenceStore::remove(const QString& key)
{
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_values.begin(); it != m_values.end();) {
            // erase() returns the next entry, so the loop must not step on again after removing
            // one.
            it = isUnder(it.key(), key) ? m_values.erase(it) : std::next(it);
        }
    }
    // One change is enough for the file, since QSettings::remove takes the keys under it along
    // itself.
    m_writer->add({key, std::nullopt});
}

bool SettingsPreferenceStore::contains(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

QStringList SettingsPreferenceStore::keys() const
{
    std::lock_guard lock(m_mutex);
    return m_values.keys();
}

void SettingsPreferenceStore::flush()
{
    m_writer->flush();
}
