#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// Keeps the half-filled fields of an editor for a new record in the preference store, as JSON
// under "draft_" and the editor's key, across program runs.
class DraftService {
public:
    static constexpr int kSaveDelayMs = 600;

    static QString preferenceKey(const QString& key) { return QStringLiteral("draft_") + key; }

    static void save(const QString& key, const QJsonObject& draft);
    // None when nothing is stored, or when the stored text is no JSON object.
    static std::optional<QJsonObject> load(const QString& key);
    static void clear(const QString& key);
};
