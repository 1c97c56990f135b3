#pragma once

#include <QSettings>

#include "utils/preference_store.h"

// The user's preference store on disk (Qt's native settings of the user).
class SettingsPreferenceStore : public PreferenceStore {
public:
    SettingsPreferenceStore();

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;
    QStringList keys() const override;

private:
    mutable QSettings m_settings;
};
