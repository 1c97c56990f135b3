/*
 * Reads and records a person's account and lays out its statement. The two sums over all persons
 * go through ReaderReads and the statement is built on a worker; one person's account and the
 * writes use the DatabaseHelper singleton directly in the coroutine body. Those bodies never
 * suspend, so their work is done before the call returns. No state is kept between calls.
 */
#include "operations/cari_operations.h"

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "engine/report_service.h"
#include "services/cari_aging_service.h"
#include "services/cari_summary_service.h"
#include "services/storage_service.h"
#include "services/worker_task.h"
#include "utils/clock.h"

namespace {

DatabaseHelper& database()
{
    return DatabaseHelper::instance();
}

}  // namespace

QCoro::Task<QMap<qint64, double>> CariOperations::balances()
{
    // Every movement of every person is summed.
    return ReaderReads::run([] { return database().cari().cariBalances(); });
}

QCoro::Task<QList<CariAging>> CariOperations::aging()
{
    // A big firm's movements are read and netted on the reader, off the window's thread.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    return ReaderReads::run([now] {
        return CariAgingService::evaluateAcrossAll(
            database().cari().getAllCariHareketlerForNetting(),
            database().persons().getEmployeeNames(), now);
    });
}

QCoro::Task<QString> CariOperations::saveStatement(Employee person, QList<CariHareket> movements,
                                                   QString fileName)
{
    // The capture reads the letterhead here, before the worker starts; the worker then holds its
    // own copies of person, movements and fileName.
    auto building =
        startOnWorker([letterhead = ReportLetterhead::current(), person, movements, fileName] {
            return StorageService::saveOutput(
                ReportService::buildCariStatement(letterhead, person, movements), fileName);
        });
    co_return (co_await building).take();
}

QCoro::Task<CariOperations::Account> CariOperations::account(qint64 personId)
{
    Account account;
    account.movements = database().cari().getCariHareketler(personId);
    // Takes the list just read, so the summary is handed the same rows that are returned beside
    // it.
    account.summary = CariSummaryService::load(personId, account.movements);
    account.mutabakatlar = database().cari().getMutabakatlar(personId);
    co_return account;
}

QCoro::Task<CariOperations::EntryChoices> CariOperations::entryChoices(qint64 personId,
                                                                       CariHareketTuru tur)
{
    EntryChoices choices;
    // A borc gets invoices and projects with books left empty, an odeme projects and books with
    // invoices left empty.
    if (tur == CariHareketTuru::borc) {
        const QList<DocumentRecord> documents =
            co_await DataRepository::instance()->getDocumentsForEmployee(personId);
        for (const DocumentRecord& document : documents) {
            // The match is exact and case-sensitive: a docType of "fatura" is left out.
            if (document.docType == QLatin1String("Fatura")) {
                choices.invoices.append(document);
            }
        }
    }
    choices.projects = database().projects().getProjects();
    if (tur == CariHareketTuru::odeme) {
        choices.books = database().cash().getCashBooks();
    }
    co_return choices;
}

QCoro::Task<qint64> CariOperations::addMovement(CariHareket movement)
{
    co_return database().cari().insertCariHareket(movement);
}

QCoro::Task<qint64> CariOperations::addPaymentIntoBook(CashEntry entry, qint64 personId)
{
    // The kind is fixed to odeme; entry.isIncome is not looked at here.
    co_return database().cash().insertCashWithCariLink(CariHareketTuru::odeme, entry, personId);
}

QCoro::Task<> CariOperations::deleteMovement(qint64 movementId)
{
    database().cari().deleteCariHareket(movementId);
    co_return;
}

QCoro::Task<CariMutabakat> CariOperations::addMutabakat(CariMutabakat mutabakat)
{
    co_return database().cari().insertMutabakat(std::move(mutabakat));
}

QCoro::Task<> CariOperations::deleteMutabakat(qint64 mutabakatId)
{
    database().cari().deleteMutabakat(mutabakatId);
    co_return;
}
