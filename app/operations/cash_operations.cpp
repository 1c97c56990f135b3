#include "operations/cash_operations.h"

#include "data/data_repository.h"
#include "db/database_helper.h"
#include "operations/client_records.h"
#include "utils/app_error.h"

namespace {

const QString kIncomeAdded = QStringLiteral("Gelir eklendi");
const QString kExpenseAdded = QStringLiteral("Gider eklendi");
const QString kEntryUpdated = QStringLiteral("Kasa hareketi güncellendi");
const QString kPersonLinkKey = QStringLiteral("kasa.kisiBaglantisi");
const QString kTransferKey = QStringLiteral("kasa.virman");

DatabaseHelper& database()
{
    return DatabaseHelper::instance();
}

// A line of this machine's log for a change already made, here or on the office machine.
void logHere(const QString& action, const QString& detail)
{
    database().activity().logAfterCommit(action, [&detail] { return detail; });
}

// A customer's income or a supplier's expense settles the account; the other way round the
// firm gave money back and the person owes it.
CariHareketTuru kindFor(const Employee& person, bool isIncome)
{
    const bool customer = person.role == QLatin1String("musteri");
    return customer == isIncome ? CariHareketTuru::odeme : CariHareketTuru::borc;
}

// A new entry and the person's movement that points back at it, in one transaction.
qint64 insertLinked(const CashEntry& entry, const Employee& person)
{
    const CariHareketTuru kind = kindFor(person, entry.isIncome);
    const qint64 id = database().cash().insertCashWithCariLink(kind, entry, *person.id);
    logHere(entry.isIncome ? kIncomeAdded : kExpenseAdded, entry.note);
    CariHareket movement(*person.id, kind, entry.amount, entry.note);
    database().cari().logCariAdded(movement);
    return id;
}

// The entry and the movement that points at it; the movement's kind follows the entry's type
// when its person is known here.
void updateLinked(const CashEntry& entry)
{
    DatabaseHelper& db = database();
    std::optional<CariHareketTuru> kind;
    if (const auto linked = db.cari().getCariHareketByCashEntryId(*entry.id)) {
        if (const auto person = db.persons().getEmployeeById(linked->employeeId)) {
            kind = kindFor(*person, entry.isIncome);
        }
    }
    db.cash().updateCashWithCariLink(entry, kind);
}

}  // namespace

QCoro::Task<QList<CashBook>> CashOperations::books()
{
    co_return co_await DataRepository::instance()->getCashBooks();
}

QCoro::Task<QMap<qint64, double>> CashOperations::balances()
{
    co_return co_await DataRepository::instance()->cashBookBalances();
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
    co_return co_await DataRepository::instance()->getCashEntries(bookId);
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
            updateLinked(entry);
        }
        logHere(kEntryUpdated, entry.note);
        co_return *entry.id;
    }
    if (personId) {
        ClientRecords::requireWritable(kPersonLinkKey);
        if (const auto person = database().persons().getEmployeeById(*personId)) {
            co_return insertLinked(entry, *person);
        }
        // A person deleted meanwhile: the entry is kept without its link.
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
