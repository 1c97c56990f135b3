/*
 * Creates cash books and converts them to and from table rows through one shared static field
 * table.
 */
#include "models/cash_book.h"

#include "utils/clock.h"

// Sets only the name and creation time: a new book is a cash box until isBank is set, and its id
// stays empty.
CashBook::CashBook(QString name_) : name(std::move(name_)), createdAt(Clock::nowMs()) {}

const RecordFields<CashBook>& CashBook::fields()
{
    using F = RecordFields<CashBook>;
    static const F table(QStringLiteral("cash_books"),
                         {
                             F::id(),
                             F::text("name", &CashBook::name),
                             F::truth("isBank", &CashBook::isBank),
                             F::text("iban", &CashBook::iban),
                             F::text("bankName", &CashBook::bankName),
                             F::timeStamp("createdAt", &CashBook::createdAt),
                         });
    return table;
}

CashBook CashBook::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap CashBook::toMap() const
{
    return fields().write(*this);
}
