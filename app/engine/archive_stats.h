#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "engine/compliance_engine.h"
#include "models/employee.h"

// The archive in numbers, as the statistics page shows it: the counts of its tiles, the share
// of documents whose text could be read, and the bars of its three charts. A pure calculation
// over what the archive read gave, so it is tested without a database.
class ArchiveStats {
public:
    // The type chart shows this many of the largest types.
    static constexpr int kTypeBars = 8;
    // The month chart shows the current month and this many before it.
    static constexpr int kMonths = 6;

    struct Bar {
        QString label;
        int count = 0;
        bool operator==(const Bar& other) const = default;
    };

    // What the statistics are made of: one fact and one creation time per document outside
    // the trash, how many of them hold text, the app state's persons, counts by type (in the
    // order they were read) and unassigned count, and the tracked types in catalogue order,
    // taken where the catalogue lives.
    struct Input {
        QList<ComplianceEngine::DocumentFacts> documents;
        QList<qint64> createdAt;
        int readable = 0;
        QList<Employee> persons;
        QList<QPair<QString, int>> typeCounts;
        int waiting = 0;
        QStringList tracked;
    };

    int documents = 0;
    int persons = 0;
    int types = 0;
    int waiting = 0;
    int expired = 0;
    int expiringSoon = 0;
    int readable = 0;
    // True when at least one type is tracked: the missing-documents chart is shown.
    bool tracking = false;
    QList<Bar> typeBars;
    QList<Bar> monthBars;
    QList<Bar> missingBars;

    // "%75 (3 / 4)", the counts grouped as the tiles group them ("%40 (2.000 / 5.000)"), or "-"
    // for an empty archive.
    QString readableText() const;

    // The figures at `nowMs` by the local calendar. Reads neither the catalogue nor the clock,
    // so it may run off the UI thread.
    static ArchiveStats summarize(const Input& input, qint64 nowMs);
    // The first moment (local midnight) of each shown month, oldest first, and the first moment
    // of the month after the current one: kMonths + 1 bounds.
    static QList<qint64> monthBounds(qint64 nowMs);
    // (type, count) sorted by count, the largest first; equal counts keep their order.
    static QList<Bar> largestFirst(const QList<QPair<QString, int>>& counts);
};
