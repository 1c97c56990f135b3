#pragma once

#include <QList>
#include <QString>

#include <utility>

// Small reads that database tests use to check what a write left behind.
namespace DbProbe {

using LogLine = std::pair<QString, QString>;

// The number of rows of a table of the open database.
int count(const QString& table);
// The activity log as (action, detail) pairs, oldest first.
QList<LogLine> activityLines();
// Stores a bare named row under each id in "employees", "projects" or "cash_books", for tests
// whose rows name a person, a project or a book by its number.
void addRows(const QString& table, const QList<qint64>& ids);
// Removes those rows again, leaving behind whatever names them: as a deletion of long ago did.
void removeRows(const QString& table, const QList<qint64>& ids);
// Every row of every table of the open database as text, table by table in name order: equal
// before and after a write that must leave the file as it was.
QString dump();

}  // namespace DbProbe
