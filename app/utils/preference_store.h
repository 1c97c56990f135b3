#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// The key-value preference store under flat keys. One current instance serves the program;
// tests put an in-memory store in its place.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // An invalid variant when the key is absent.
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual bool contains(const QString& key) const = 0;
    virtual QStringList keys() const = 0;

    // Typed reads: absent when the key is missing or holds another kind of value.
    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    void setString(const QString& key, const QString& value) { setValue(key, value); }
    void setBool(const QString& key, bool value) { setValue(key, value); }
    void setInt(const QString& key, qint64 value) { setValue(key, value); }
    void setDouble(const QString& key, double value) { setValue(key, value); }
    void setStringList(const QString& key, const QStringList& value) { setValue(key, value); }

    // The current store; the settings store of the user unless one was installed.
    static PreferenceStore& instance();
    // Installs a store; null restores the settings store.
    static void setInstance(std::unique_ptr<PreferenceStore> store);
};
