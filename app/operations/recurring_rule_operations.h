#pragma once

#include <QList>
#include <QStringList>

#include <QCoroTask>

#include "models/recurring_rule.h"

// The monthly recurring cash rules of this machine's database. Nothing is posted here: the
// rules engine posts the due ones whenever the app state loads. A client machine is not
// offered the rules (its books are the office's), so every write is refused there.
class RecurringRuleOperations {
public:
    struct Listing {
        // By description.
        QList<RecurringRule> rules;
        // The engine's latest sentence for each rule it left unposted because its book was
        // gone, while the rule is still there, active and on that same missing book.
        QStringList unposted;
    };

    // By description.
    static QCoro::Task<QList<RecurringRule>> rules();
    // The rules with what keeps some of them from posting.
    static QCoro::Task<Listing> listing();
    // A new active rule, never posted yet; yields it with its id.
    static QCoro::Task<RecurringRule> add(RecurringRule rule);
    // What the editor changes; the active flag, the month mark of the last posting and the
    // creation time stay as stored.
    static QCoro::Task<> edit(RecurringRule rule);
    static QCoro::Task<> setActive(qint64 ruleId, bool active);
    // The rule alone; the entries it posted stay.
    static QCoro::Task<> deleteRule(qint64 ruleId);
};
