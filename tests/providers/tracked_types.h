#pragma once

#include <QString>

#include <optional>

#include "engine/category_store.h"

// Starts from the built-in catalogue with only `name` tracked (none when absent), so the
// compliance counts of a test depend on it alone.
inline void trackOnly(const std::optional<QString>& name)
{
    CategoryStore::resetToBuiltIns();
    for (DocCategory category : CategoryStore::categories()) {
        const bool tracked = name && category.name == *name;
        if (category.tracked != tracked) {
            category.tracked = tracked;
            CategoryStore::addOrUpdate(category);
        }
    }
}
