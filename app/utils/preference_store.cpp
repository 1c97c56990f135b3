#include "utils/preference_store.h"

#include <QCoreApplication>

#include "utils/settings_preference_store.h"

namespace {
std::unique_ptr<PreferenceStore>& current()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

PreferenceStore& PreferenceStore::instance()
{
    auto& store = current();
    if (!store) {
        store = std::make_unique<SettingsPreferenceStore>();
        // Its writer thread puts the last changes on disk while the application object still
        // stands; at the program's exit handlers the settings it writes through are already gone.
        qAddPostRoutine([] { current().reset(); });
    }
    return *store;
}

void PreferenceStore::setInstance(std::unique_ptr<PreferenceStore> store)
{
    current() = std::move(store);
}

std::optional<QString> PreferenceStore::getString(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid() || v.typeId() == QMetaType::QStringList) {
        return std::nullopt;
    }
    return v.toString();
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool();
    }
    // The settings file gives truth values back as text.
    if (v.typeId() == QMetaType::QString) {
        if (v.toString() == QLatin1String("true")) return true;
        if (v.toString() == QLatin1String("false")) return false;
    }
    return std::nullopt;
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid() || v.typeId() == QMetaType::Bool || v.typeId() == QMetaType::Double) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 result = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(result) : std::nullopt;
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid() || v.typeId() == QMetaType::Bool) {
        return std::nullopt;
    }
    bool ok = false;
    const double result = v.toDouble(&ok);
    return ok ? std::optional<double>(result) : std::nullopt;
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QStringList) {
        return v.toStringList();
    }
    // A one-item list comes back from the settings file as a plain text.
    if (v.typeId() == QMetaType::QString) {
        return QStringList{v.toString()};
    }
    return std::nullopt;
}
