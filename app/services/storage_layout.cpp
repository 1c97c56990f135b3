/*
 * Builds a person's document folder name from the id and matches names against a fixed list.
 */
#include "services/storage_layout.h"

#include <QStringList>

QString StorageLayout::documentsFolder(std::optional<qint64> personId)
{
    if (!personId) {
        return kUnassignedDocuments;
    }
    return kPersonDocumentsPrefix + QString::number(*personId);
}

// The whole name must match, so a caller holding a path passes its first segment: "backups" for
// "backups/a.zip".
bool StorageLayout::isWorkingFile(const QString& topLevelName)
{
    static const QStringList names = {
        kDatabase,
        kDatabase + QStringLiteral("-journal"),
        kDatabase + QStringLiteral("-wal"),
        kDatabase + QStringLiteral("-shm"),
        kDatabaseRestoring,
        kDatabaseBeforeRestore,
        kRestoreStaging,
        kRestoreAside,
        kRestoreState,
        kBackups,
    };
    return names.contains(topLevelName);
}
