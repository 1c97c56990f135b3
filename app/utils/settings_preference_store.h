#pragma once

#include <QVariantMap>

#include <memory>
#include <mutex>

#include "utils/preference_store.h"

class SettingsWriter;

// The user's preference store on disk (Qt's native settings of the user). The file is read once;
// reads are answered from that copy and each change is written by a thread of its own, so no
// read or write of the window waits for the disk.
class SettingsPreferenceStore : public PreferenceStore {
public:
    SettingsPreferenceStore();
    // Every change made is on disk when the store is gone.
    ~SettingsPreferenceStore() override;

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;
    QStringList keys() const override;

    // Returns once every change made so far is on disk.
    void flush();

private:
    mutable std::mutex m_mutex;
    QVariantMap m_values;
    std::unique_ptr<SettingsWriter> m_writer;
};
