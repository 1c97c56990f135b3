#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "engine/doc_category.h"

class PreferenceStore;

// The editable catalogue of document types, one list for the whole program, kept in the
// preference "doc_categories_v1" of the store it is given at start. It starts as the built-in
// catalogue and is replaced once by init from the stored one.
class CategoryStore {
public:
    static inline const QString kCatalogueKey = QStringLiteral("doc_categories_v1");
    static inline const QString kUntrackedKey = QStringLiteral("categories_untracked_v2");
    static inline const QString kUnknownType = QStringLiteral("Belirsiz");

    // The store that keeps the catalogue, set once at start and outliving every use; until
    // then (or after null) loading and changing end in a StateError.
    static void setStore(PreferenceStore* store);

    // Loads the stored catalogue (a non-empty stored list replaces the in-memory one) and,
    // once per installation, clears every tracked flag.
    static void init();
    // Writes the whole catalogue; the store's error ends it.
    static void save();
    // Replaces the first type named `previousName` (or the category's own name) in its place,
    // else appends; then saves.
    static void addOrUpdate(const DocCategory& category,
                            const std::optional<QString>& previousName = std::nullopt);
    // Removes every type with exactly that name; then saves.
    static void remove(const QString& name);

    static const QList<DocCategory>& categories();
    static QList<DocCategory> builtIns();
    // Puts the built-in catalogue back in memory (a fresh start, as after a restore).
    static void resetToBuiltIns();

    // The type whose longest keyword occurs in the normalised text; the earlier type wins
    // ties; "Belirsiz" when none occurs.
    static QString detectType(const QString& text);
    static std::optional<int> monthsFor(const QString& name);
    // Names of the tracked types in catalogue order.
    static QStringList trackedNames();
};
