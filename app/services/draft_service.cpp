/*
 * Stores each draft as compact JSON text under its prefixed key and reads it back, treating
 * unusable text like an absent draft.
 */
#include "services/draft_service.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include "utils/preference_store.h"

void DraftService::save(const QString& key, const QJsonObject& draft)
{
    PreferenceStore::instance().setString(
        preferenceKey(key), QString::fromUtf8(QJsonDocument(draft).toJson(QJsonDocument::Compact)));
}

std::optional<QJsonObject> DraftService::load(const QString& key)
{
    const std::optional<QString> text = PreferenceStore::instance().getString(preferenceKey(key));
    if (!text) {
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    // Both tests are needed: "[1]" parses without error but is no object. The rejected text stays
    // stored until save() or clear().
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

void DraftService::clear(const QString& key)
{
    PreferenceStore::instance().remove(preferenceKey(key));
}
