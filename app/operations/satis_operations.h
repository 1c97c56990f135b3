#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/employee.h"
#include "models/satis.h"
#include "models/satis_kalemi.h"
#include "models/stok_malzeme.h"

// Quick sales: the sale screen's lists, completing a sale and the sales history. Always this
// machine's database, on a client too: its sales, stock, cash books and persons are its own.
class SatisOperations {
public:
    // What the sale screen offers.
    struct Shelf {
        // By name.
        QList<StokMalzeme> materials;
        // Material id → quantity on hand; a material without movements is absent.
        QMap<qint64, double> balances;
        // By creation time.
        QList<CashBook> books;
        // Every person, by full name, with the id and the name alone.
        QList<Employee> persons;
    };
    // The sales with the names their cards show.
    struct History {
        // Newest first.
        QList<Satis> sales;
        QHash<qint64, QString> bookNames;
        QHash<qint64, QString> personNames;
    };

    static QCoro::Task<Shelf> shelf();
    // Stores the sale with its lines, their stock exits and its cash income or customer debt
    // in one transaction, logs "Hızlı Satış tamamlandı" after it, and yields the sale with its
    // ids. Its total is the lines' sum; a sale that SatisService::validate refuses throws
    // StateError with that message and stores nothing.
    static QCoro::Task<Satis> complete(Satis sale, QList<SatisKalemi> lines);
    static QCoro::Task<History> history();
    // Takes back everything the sale wrote.
    static QCoro::Task<> deleteSale(qint64 id);
};
