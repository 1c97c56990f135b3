#pragma once

#include <QDateTime>

#include "db/database_helper.h"
#include "models/cash_book.h"

// A book of that name written straight to the database, with its id.
inline CashBook storedCashBook(const QString& name)
{
    CashBook book(name);
    book.createdAt = QDateTime::currentMSecsSinceEpoch();
    book.id = DatabaseHelper::instance().cash().insertCashBook(book);
    return book;
}
