#pragma once

#include <QList>
#include <QString>

#include "models/cash_book.h"
#include "models/recurring_rule.h"

// What the recurring rules' cards show, apart from their screen.
class RecurringRuleList {
public:
    static inline const QString kUnknownBook = QStringLiteral("Bilinmeyen kasa");

    // The name of the book among `books` with the rule's book id; "Bilinmeyen kasa" without one.
    static QString bookName(const RecurringRule& rule, const QList<CashBook>& books);
    // "Her ayın 5'i".
    static QString everyMonth(int day);
    // "PASİF" for an inactive rule, the day, the book, the category when there is one and
    // "Son üretim: 01 Mar 2026" once posted, joined by "  ·  ".
    static QString subtitle(const RecurringRule& rule, const QList<CashBook>& books);
};
