#include "operations/satis_operations.h"

#include <QCoroFuture>

#include "db/database_helper.h"
#include "services/satis_service.h"
#include "utils/app_error.h"

QCoro::Task<SatisOperations::Shelf> SatisOperations::shelf()
{
    // On the reader: every material's balance sums all the stock movements.
    QFuture<Shelf> reading = DatabaseHelper::instance().reader().run([] {
        DatabaseHelper& db = DatabaseHelper::instance();
        Shelf shelf;
        shelf.materials = db.stock().getStokMalzemeleri();
        shelf.balances = db.stock().stokBakiyeleri();
        shelf.books = db.cash().getCashBooks();
        // The customer choice shows the names alone: a big firm's whole person rows would cost
        // more than the rest of the shelf but the balances.
        shelf.persons = db.persons().getEmployeeNamesByName();
        return shelf;
    });
    co_return co_await reading;
}

QCoro::Task<Satis> SatisOperations::complete(Satis sale, QList<SatisKalemi> lines)
{
    if (const std::optional<QString> refusal =
            SatisService::validate(sale.cashBookId, sale.customerId, lines, sale.odemeTuru)) {
        throw StateError(*refusal);
    }
    sale.totalAmount = SatisService::computeTotal(lines);
    co_return DatabaseHelper::instance().trade().insertSatis(sale, lines);
}

QCoro::Task<SatisOperations::History> SatisOperations::history()
{
    DatabaseHelper& db = DatabaseHelper::instance();
    History history;
    history.sales = db.trade().getSatislar();
    for (const CashBook& book : db.cash().getCashBooks()) {
        history.bookNames.insert(book.id.value_or(0), book.name);
    }
    history.personNames = db.persons().getEmployeeNames();
    co_return history;
}

QCoro::Task<> SatisOperations::deleteSale(qint64 id)
{
    DatabaseHelper::instance().trade().deleteSatis(id);
    co_return;
}
