#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "models/recurring_rule.h"

// Turns the monthly recurring rules that have come due into cash entries of the local
// database. A rule posts at most once per calendar month and months missed while the program
// was not running are not made up.
class RecurringRuleService {
public:
    static inline const QString kLogAction = QStringLiteral("Tekrarlayan işlem oluşturuldu");

    // Due when active, today's day has reached the rule's day, the rule's start month has
    // begun, the end moment (compared in full, not by day) has not passed, and nothing was
    // posted this month.
    static bool isDue(const RecurringRule& rule, const QDateTime& now);
    // The due rules at `now` (the clock's now by default), in the given order.
    static QList<RecurringRule> due(const QList<RecurringRule>& rules, const QDateTime& now);
    static QList<RecurringRule> due(const QList<RecurringRule>& rules);

    struct Run {
        int posted = 0;
        // One sentence per due rule left unposted because its book is gone or could not hold
        // one more entry, naming the rule.
        QStringList skipped;
    };

    // Posts every due rule in description order: its cash entry and its month mark in one
    // transaction, then the two log lines. A rule whose book was deleted, or whose book's
    // totals it would take past what Money holds, writes nothing and stays due, so that it posts
    // once moved to a book that is there (or takes it). Stops at the first other
    // failure and passes it on; the rules posted before it stay posted.
    static Run processOnStartup();

    // A rule the latest run of this database left unposted because its book is gone.
    struct Skipped {
        qint64 ruleId = 0;
        // The book it named then.
        qint64 bookId = 0;
        // The run's sentence for it, as in Run::skipped.
        QString text;
    };
    // Kept from the latest run until the next one, so that the rules screen can name them; none
    // when that run was of another database file.
    static QList<Skipped> skippedAtLastRun();

private:
    // False when the rule, read again under the write lock, is no longer due.
    static bool post(qint64 ruleId);
};
