/*
 * Composes the texts of a recurring rule's card; subtitle gathers the parts that apply, using
 * everyMonth and bookName, and joins them.
 */
#include "services/recurring_rule_list.h"

#include <QStringList>

#include "utils/turkish_format.h"

QString RecurringRuleList::bookName(const RecurringRule& rule, const QList<CashBook>& books)
{
    for (const CashBook& book : books) {
        if (book.id == rule.bookId) {
            return book.name;
        }
    }
    return kUnknownBook;
}

QString RecurringRuleList::everyMonth(int day)
{
    return QStringLiteral("Her ayın %1'i").arg(day);
}

QString RecurringRuleList::subtitle(const RecurringRule& rule, const QList<CashBook>& books)
{
    // An inactive rule for day 5 in the book "Ana", without category or posting, gives "PASİF  ·
    // Her ayın 5'i  ·  Ana".
    QStringList parts;
    if (!rule.active) {
        parts.append(QStringLiteral("PASİF"));
    }
    parts.append(everyMonth(rule.dayOfMonth));
    parts.append(bookName(rule, books));
    // A category of spaces alone counts as none; others are shown untrimmed.
    if (!rule.category.trimmed().isEmpty()) {
        parts.append(rule.category);
    }
    if (rule.lastGeneratedMonth) {
        parts.append(QStringLiteral("Son üretim: ") +
                     TurkishFormat::formatShortDate(
                         QDateTime::fromMSecsSinceEpoch(*rule.lastGeneratedMonth).date()));
    }
    return parts.join(QStringLiteral("  ·  "));
}
