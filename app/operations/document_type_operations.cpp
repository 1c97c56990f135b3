/*
 * Hands catalogue reads and edits to CategoryStore; nothing here suspends, so an edit is finished
 * once the call returns.
 */
#include "operations/document_type_operations.h"

#include "engine/category_store.h"

QList<DocCategory> DocumentTypeOperations::catalogue()
{
    return CategoryStore::categories();
}

QCoro::Task<> DocumentTypeOperations::save(DocCategory category,
                                           std::optional<QString> previousName)
{
    // Renaming "A" to "B" while a "B" exists throws before anything is stored; a new type or an
    // unchanged name skips the search.
    if (previousName && *previousName != category.name) {
        for (const DocCategory& other : CategoryStore::categories()) {
            if (other.name == category.name) {
                throw DuplicateTypeName();
            }
        }
    }
    CategoryStore::addOrUpdate(category, previousName);
    co_return;
}

QCoro::Task<> DocumentTypeOperations::remove(QString name)
{
    CategoryStore::remove(name);
    co_return;
}
