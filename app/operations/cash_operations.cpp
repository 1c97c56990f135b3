#include "operations/cash_operations.h"

#include <QtDebug>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "engine/report_service.h"
#include "operations/client_records.h"
#include "services/cash_entry_changes.h"
#include "services/export_service.h"
#include "services/storage_service.h"
#include "services/worker_task.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

const QString kIncomeAdded = QStringLiteral("Gelir eklendi");
const QString kExpenseAdded = QStringLiteral("Gider eklendi");
const QString kEntryUpdated = QStringLiteral("Kasa hareketi güncellendi");
const QString kPersonLinkKey = QStringLiteral("kasa.kisiBaglantisi");
const QString kTransferKey = QStringLiteral("kasa.virman");
const QString kReceiptsKey = QStringLiteral("kasa.fisler");

DatabaseHelper& database()
{
    return DatabaseHelper::instance();
}

// A line of this machine's log for a change already made, here or on the office machine.
void logHere(const QString& action, const QString& detail)
{
    database().activity().logAfterCommit(action, [&detail] { return detail; });
}

// A new entry and the person's movement that points back at it, in one transaction that finds
// the person: one deleted meanwhile is refused there, never left off the entry.
qint64 insertLinked(const CashEntry& entry, qint64 personId)
{
    const std::optional<Employee> person = database().persons().getEmployeeById(personId);
    // Without the person the kind is moot: the write refuses it.
    const CariHareketTuru kind =
        CashEntryChanges::kindFor(person.value_or(Employee()), entry.isIncome);
    const qint64 id = database().cash().insertCashWithCariLink(kind, entry, personId);
    logHere(entry.isIncome ? kIncomeAdded : kExpenseAdded, entry.note);
    CariHareket movement(personId, kind, entry.amount, entry.note);
    database().cari().logCariAdded(movement);
    return id;
}

}  // namespace

QCoro::Task<QList<CashBook>> CashOperations::books()
{
    return ReaderReads::orOffice([] { return database().cash().getCashBooks(); },
                                 &DataRepository::getCashBooks);
}

QCoro::Task<QMap<qint64, double>> CashOperations::balances()
{
    // Every entry of every book is summed.
    return ReaderReads::orOffice([] { return database().cash().cashBookBalances(); },
                                 &DataRepository::cashBookBalances);
}

QCoro::Task<qint64> CashOperations::addBook(CashBook typed)
{
    CashBook book(typed.name);
    book.isBank = typed.isBank;
    book.iban = typed.iban;
    book.bankName = typed.bankName;
    co_return co_await DataRepository::instance()->insertCashBook(std::move(book));
}

QCoro::Task<> CashOperations::updateBook(CashBook book)
{
    co_await DataRepository::instance()->updateCashBook(std::move(book));
}

QCoro::Task<> CashOperations::deleteBook(qint64 bookId)
{
    co_await DataRepository::instance()->deleteCashBook(bookId);
}

QCoro::Task<QList<CashEntry>> CashOperations::entries(qint64 bookId)
{
    // A book keeps every entry of its years.
    return ReaderReads::orOffice(
        [bookId] { return database().cash().getCashEntries(bookId); },
        [bookId](DataRepository& office) { return office.getCashEntries(bookId); });
}

QCoro::Task<qint64> CashOperations::saveEntry(CashEntry entry, std::optional<qint64> personId)
{
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    const bool client = repository->isRemote();
    if (entry.id) {
        if (client) {
            // The office keeps its own movement in step; a movement here with that entry id
            // belongs to another entry of this machine.
            co_await repository->updateCash(entry);
        } else {
            CashEntryChanges::update(entry);
        }
        logHere(kEntryUpdated, entry.note);
        co_return *entry.id;
    }
    if (personId) {
        ClientRecords::requireWritable(kPersonLinkKey);
        co_return insertLinked(entry, *personId);
    }
    const qint64 id = co_await repository->insertCash(entry);
    // The log is this machine's, also when the entry went to the office machine.
    logHere(entry.isIncome ? kIncomeAdded : kExpenseAdded, entry.note);
    co_return id;
}

QCoro::Task<> CashOperations::deleteEntry(qint64 entryId)
{
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    if (repository->isRemote()) {
        // The office machine removes the linked movements itself; this machine's movements
        // carry its own ids, which an office entry id must never select.
        co_await repository->deleteCash(entryId);
        co_return;
    }
    // Here the repository is this database: the entry and its movements go in one transaction.
    database().cash().deleteCashWithCariLink(entryId);
}

QCoro::Task<> CashOperations::transfer(qint64 sourceBookId, qint64 targetBookId, double amount,
                                       QString note, qint64 ts)
{
    ClientRecords::requireWritable(kTransferKey);
    database().cash().insertVirman(sourceBookId, note, targetBookId, ts, amount);
    co_return;
}

QCoro::Task<QList<Project>> CashOperations::projects()
{
    co_return co_await DataRepository::instance()->getProjects();
}

QCoro::Task<QList<Receipt>> CashOperations::receipts(qint64 bookId)
{
    co_return co_await DataRepository::instance()->getReceipts(bookId);
}

QCoro::Task<QString> CashOperations::receiptPhotoPath(Receipt receipt)
{
    co_return co_await DataRepository::instance()->resolveReceiptPhotoPath(std::move(receipt));
}

QCoro::Task<qint64> CashOperations::addReceipt(qint64 bookId, QString sourcePath)
{
    ClientRecords::requireWritable(kReceiptsKey);
    // A picture from a slow drive would hold the window while it is read.
    auto copying = startOnWorker([sourcePath] { return StorageService::saveReceipt(sourcePath); });
    const QString copy = (co_await copying).take();
    try {
        co_return database().cash().insertReceipt(Receipt(bookId, copy));
    } catch (...) {
        // No row will ever point at the copy.
        try {
            StorageService::deleteFile(copy);
        } catch (...) {
        }
        throw;
    }
}

QCoro::Task<> CashOperations::updateReceipt(Receipt receipt)
{
    ClientRecords::requireWritable(kReceiptsKey);
    database().cash().updateReceipt(receipt);
    co_return;
}

QCoro::Task<> CashOperations::deleteReceipt(qint64 receiptId)
{
    ClientRecords::requireWritable(kReceiptsKey);
    // The path is read from the row itself, and only a file of the program folder is removed.
    const std::optional<Receipt> stored = database().cash().getReceipt(receiptId);
    database().cash().deleteReceipt(receiptId);
    if (stored && !stored->photoPath.isEmpty()) {
        try {
            StorageService::deleteStoredFile(stored->photoPath);
        } catch (const AppError& error) {
            // The row is gone; a picture that cannot be removed only takes room.
            qWarning().noquote() << error.message();
        }
    }
    co_return;
}

QCoro::Task<QString> CashOperations::savePdf(QString bookName, QList<CashEntry> entries,
                                             std::optional<QList<TemplateColumn>> columns)
{
    const QString name = pdfFileName(bookName, Clock::nowMs());
    auto building =
        startOnWorker([letterhead = ReportLetterhead::current(), bookName, entries, columns, name] {
            return StorageService::saveOutput(
                ReportService::buildCashReport(letterhead, bookName, entries, columns), name);
        });
    co_return (co_await building).take();
}

QString CashOperations::pdfFileName(const QString& bookName, qint64 ms)
{
    return QStringLiteral("Kasa_") + ExportService::cleanFileName(bookName) + QLatin1Char('_') +
           QString::number(ms) + QStringLiteral(".pdf");
}

QCoro::Task<QString> CashOperations::saveCsv(QList<CashEntry> entries)
{
    auto writing = startOnWorker([entries] { return ExportService::buildCashCsv(entries); });
    co_return (co_await writing).take();
}
