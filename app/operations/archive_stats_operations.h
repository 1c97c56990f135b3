#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include "engine/archive_stats.h"
#include "models/employee.h"

// The statistics page's read: the documents of the current repository (the office's on a
// client) with the app state's persons, counts by type and unassigned count, summarised now. On
// this machine the documents' facts are read from the indexes and summarised on the reader.
class ArchiveStatsOperations {
public:
    static QCoro::Task<ArchiveStats> load(QList<Employee> persons, QMap<QString, int> typeCounts,
                                          int waiting);
};
