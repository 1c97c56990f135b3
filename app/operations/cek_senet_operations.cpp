/*
 * Keeps the portfolio through one read, which gathers papers and bank books, and three writes.
 * Each write asks ClientRecords first, before it touches the database, and leaves the row work to
 * the cari() queries. add() resets what a new paper may not bring along; changeStatus() later sets
 * status and book.
 */
#include "operations/cek_senet_operations.h"

#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "operations/client_records.h"
#include "utils/app_error.h"
#include "utils/money.h"

namespace {

const QString kCekSenetKey = QStringLiteral("ceksenet");

DatabaseHelper& database()
{
    return DatabaseHelper::instance();
}

}  // namespace

QCoro::Task<CekSenetOperations::Portfolio> CekSenetOperations::portfolio()
{
    return ReaderReads::run([] {
        Portfolio portfolio;
        portfolio.papers = database().cari().getCekSenetler();
        for (const CashBook& book : database().cash().getCashBooks()) {
            if (book.isBank) {
                portfolio.bankBooks.append(book);
            }
        }
        return portfolio;
    });
}

QCoro::Task<CekSenet> CekSenetOperations::add(CekSenet paper)
{
    ClientRecords::requireWritable(kCekSenetKey);
    const qint64 kurus = Money::kurus(paper.amount);
    // Checked in whole kuruş, not on the typed double: an amount that converts to 0 kuruş is
    // refused even when it was above 0.
    if (kurus <= 0 || !Money::fits(kurus)) {
        throw StateError(QStringLiteral("Geçerli bir tutar girin"));
    }
    paper.amount = Money::lira(kurus);
    // Whatever the caller filled in here is discarded: a new paper starts in portfoyde with no id,
    // book or cash entry.
    paper.id.reset();
    paper.status = CekSenetDurumu::portfoyde;
    paper.bookId.reset();
    paper.cashEntryId.reset();
    co_return database().cari().insertCekSenet(std::move(paper));
}

QCoro::Task<CekSenet> CekSenetOperations::changeStatus(qint64 paperId, CekSenetDurumu status,
                                                       std::optional<qint64> bookId)
{
    ClientRecords::requireWritable(kCekSenetKey);
    DatabaseHelper& db = database();
    const CariQueries::CekSenetChange change =
        db.cari().changeCekSenetStatus(paperId, status, bookId);
    // Empty when the change booked no cash entry; then no line is logged here.
    if (change.booked) {
        // The second line of every cash entry added by hand.
        db.activity().logAfterCommit(change.booked->isIncome ? QStringLiteral("Gelir eklendi")
                                                             : QStringLiteral("Gider eklendi"),
                                     [&] { return change.booked->note; });
    }
    co_return change.paper;
}

QCoro::Task<> CekSenetOperations::deletePaper(qint64 paperId)
{
    ClientRecords::requireWritable(kCekSenetKey);
    database().cari().deleteCekSenet(paperId);
    co_return;
}
