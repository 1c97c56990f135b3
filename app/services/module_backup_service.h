#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "modules/feature_module.h"

// Saves the data of one switchable module (its fixed set of tables) as a JSON file in the
// private temporary folder, and puts such a file back by replacing those tables' rows in one
// transaction. Failures throw AppError with the sentence for the user.
class ModuleBackupService {
public:
    // The registry's modules that have tables to save, in registry order.
    static QList<FeatureModule> backupableModules();
    // The module's tables in order; empty for a module that cannot be saved this way.
    static QStringList tablesOf(const QString& moduleId);

    // Writes "Orvanta_<label>_Yedek_<stamp>.json" with "module", "exportedAt" and "tables" in
    // this order, every row with its columns in the database's order. Returns the path.
    static QString exportModule(const QString& moduleId);
    // Empties the module's tables and inserts the file's rows with their ids; returns the
    // number of rows inserted. Table names come from the fixed map, column names only when
    // the table has them, and every value is bound.
    static int importModule(const QString& moduleId, const QString& path);

    // The label made safe for a file name: each of \ / : * ? " < > | becomes "-".
    static QString fileLabel(const QString& moduleId);
};
