#include "services/storage_layout.h"

QString StorageLayout::documentsFolder(std::optional<qint64> personId)
{
    if (!personId) {
        return kUnassignedDocuments;
    }
    return kPersonDocumentsPrefix + QString::number(*personId);
}
