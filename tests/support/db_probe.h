#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
// Every row of every table, one line each ("<table> <row as JSON>"), in a fixed order: two
// reads are equal when nothing was written between them.
QStringList contents();
// Deletes the row on a connection of its own, as another program on the file would: the change
// hub does not hear of it, so screens keep showing the row.
void deleteElsewhere(const QString& table, qint64 id);

}  // namespace DbProbe
