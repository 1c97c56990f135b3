#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SqliteDatabase;

// Secondary indexes that keep the lists and sums of a big firm fast. They are no part of the
// stored layout: every open creates the missing ones, so a file of any version gains them, and
// the schema version does not change. Each one was kept because a benchmark on a big firm
// (bench/big_firm_bench.cpp) showed its gain; each costs a little on every insert.
class SchemaIndexes {
public:
    struct Index {
        QString name;
        QString table;
        // In index order. Sums read their columns from the index alone when it holds them all.
        QStringList columns;
        // A partial index holds only the rows that meet this condition (empty: every row).
        // Links are indexed only where set, so rows without the link cost nothing to insert;
        // a query for `column = ?` still uses it.
        QString where;
        // Columns that the condition reads beyond the indexed ones: an older table without
        // them gets no index.
        QStringList whereColumns = {};
    };

    // After each index made: how many are done of how many.
    using Progress = std::function<void(int done, int total)>;

    static const QList<Index>& all();
    // The indexes the file lacks and can take (its table has their columns).
    static QList<const Index*> missing(SqliteDatabase& db);

    // Creates every index that is missing, all in one transaction. An index whose table or
    // columns the file lacks (a file of a newer program, say) is left out. A failure rolls
    // the indexes back and is only reported as a warning: the file works the same without
    // them, only slower.
    static void createAll(SqliteDatabase& db, const Progress& progress = {});
};
