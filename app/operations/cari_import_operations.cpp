/*
 * Brings current-account rows from a file into this machine's database in three steps. readFile()
 * picks a reader by the file's ending and yields either a raw table or one finished invoice row;
 * parseTable() turns the table into rows once its columns are chosen; store() writes the reviewed
 * rows. The first two work on a worker thread, while store() runs through without suspending. It
 * nests one savepoint per row in a single transaction, so a failing row can be undone without
 * losing those before it. The persons it made come back in the outcome and must be passed to the
 * next press, or the same name would be made again.
 */
#include "operations/cari_import_operations.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <QCoroFuture>

#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/linked_records.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "models/company_info.h"
#include "operations/client_records.h"
#include "services/csv_reader.h"
#include "services/ubl_invoice_reader.h"
#include "services/worker_task.h"
#include "services/xlsx_reader.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "utils/turkish_text.h"

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only the file's name is shown to the user, not its whole path.
        throw AppError(QStringLiteral("%1 açılamadı.").arg(QFileInfo(path).fileName()));
    }
    return file.readAll();
}

CariImportOperations::FileContent refused(const QString& why)
{
    // For a file that was read but cannot be used; a file that cannot be opened throws instead.
    CariImportOperations::FileContent content;
    content.refusal = why;
    return content;
}

CariImportOperations::FileContent contentOf(const QString& path, const QList<Employee>& persons,
                                            const QString& ownTaxId)
{
    const QString name = QFileInfo(path).fileName().toLower();
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    // "Rapor.2.XLSX" gives "xlsx". A name without a dot is compared whole, so "rapor" matches no
    // kind and is refused.
    const QString kind = point >= 0 ? name.mid(point + 1) : name;
    CariImportOperations::FileContent content;
    if (kind == QLatin1String("xlsx")) {
        content.table =
            XlsxReader::readFirstSheetCells(bytesOf(path), QFileInfo(path).fileName());
    } else if (kind == QLatin1String("csv")) {
        content.table = SheetCells::fromTexts(CsvReader::read(QString::fromUtf8(bytesOf(path))));
    } else if (kind == QLatin1String("xml")) {
        const UblInvoiceReader::Outcome read =
            UblInvoiceReader::read(QString::fromUtf8(bytesOf(path)), ownTaxId);
        if (!read.invoice) {
            return refused(read.refusal);
        }
        content.invoice = true;
        content.rows.append(CariImportService::fromInvoice(*read.invoice, persons));
        // Returns before the empty-table check below, which would refuse an invoice because its
        // table is never filled.
        return content;
    } else {
        return refused(CariImportOperations::kUnsupported);
    }
    if (content.table.isEmpty()) {
        return refused(CariImportOperations::kNoData);
    }
    return content;
}

// A row's own part of the import's transaction: rolled back alone when the row fails.
class RowSavepoint {
public:
    explicit RowSavepoint(SqliteDatabase& db) : m_db(db)
    {
        m_db.executeScript(QStringLiteral("SAVEPOINT cari_import_row"));
    }
    ~RowSavepoint()
    {
        if (m_open) {
            // ROLLBACK TO undoes the row but leaves the savepoint open, so RELEASE must follow to
            // close it. The plain C call reports failure by a return code that is ignored here,
            // since throwing while another exception unwinds would end the program.
            sqlite3_exec(m_db.handle(), "ROLLBACK TO cari_import_row; RELEASE cari_import_row",
                         nullptr, nullptr, nullptr);
        }
    }
    RowSavepoint(const RowSavepoint&) = delete;
    RowSavepoint& operator=(const RowSavepoint&) = delete;

    void release()
    {
        m_db.executeScript(QStringLiteral("RELEASE cari_import_row"));
        // Cleared only after the release went through; if it throws, the destructor still rolls
        // the row back.
        m_open = false;
    }

private:
    SqliteDatabase& m_db;
    bool m_open = true;
};

// The amount is kept to the kuruş; one beyond what a stored amount holds exactly fails its
// row.
CariHareket movementOf(const ParsedCariRow& row, qint64 personId, qint64 nowMs)
{
    // The amount goes to whole kuruş, is checked there and comes back as lira: 12.5 becomes 1250
    // and is stored as 12.5.
    const qint64 kurus = Money::kurus(row.amount);
    if (!Money::fits(kurus)) {
        throw FormatError(
            QStringLiteral("\"%1\" satırının tutarı okunamayacak kadar büyük.").arg(row.name));
    }
    CariHareket movement(personId, row.tur, Money::lira(kurus), row.note);
    // A row without a date is filed at the time of the import, while one without a due date gets
    // none. The creation time is the import's either way.
    movement.ts = row.date ? row.date->toMSecsSinceEpoch() : nowMs;
    if (row.dueDate) {
        movement.dueDate = row.dueDate->toMSecsSinceEpoch();
    }
    movement.createdAt = nowMs;
    return movement;
}

// The stored movements' lines, in one write of their own after the commit. A failure here
// leaves the movements stored and is only warned about.
void logStored(DatabaseHelper& db, const QList<CariHareket>& movements)
{
    if (movements.isEmpty()) {
        return;
    }
    // The movements are already committed, so an exception leaving here would report a failure for
    // rows that are in fact stored.
    try {
        SqlTransaction transaction(db.database());
        for (const CariHareket& movement : movements) {
            db.cari().logCariAdded(movement);
        }
        transaction.commit();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("İçe aktarmanın etkinlik kayıtları yazılamadı:")
                             << QString::fromUtf8(error.what());
    }
}

}  // namespace

QCoro::Task<CariImportOperations::FileContent> CariImportOperations::readFile(
    QString path, QList<Employee> persons)
{
    // Read before the worker starts, which then gets the tax id as a plain value.
    const QString ownTaxId = CompanyInfo::getTaxId().trimmed();
    auto future = startOnWorker([path, persons = std::move(persons), ownTaxId] {
        return contentOf(path, persons, ownTaxId);
    });
    co_return (co_await future).take();
}

QCoro::Task<QList<ParsedCariRow>> CariImportOperations::parseTable(SheetTable table,
                                                                   CariColumnGuess guess,
                                                                   QList<Employee> persons)
{
    auto future = startOnWorker([table = std::move(table), guess, persons = std::move(persons)] {
        return CariImportService::parseTable(table, guess, persons);
    });
    co_return (co_await future).take();
}

QString CariImportOperations::personKey(const QString& name)
{
    return TurkishText::fold(name.trimmed());
}

QCoro::Task<CariImportOperations::StoreOutcome> CariImportOperations::store(
    QList<ParsedCariRow> rows, CreatedPersons created)
{
    // Comes first, so a client is refused before any row is looked at.
    ClientRecords::requireWritable(kArea);
    DatabaseHelper& db = DatabaseHelper::instance();
    StoreOutcome outcome;
    // Starting from the earlier presses' persons lets a second press reuse them by name key.
    outcome.created = created;
    const qint64 nowMs = Clock::nowMs();
    QList<CariHareket> stored;
    {
        // Covers the log lines as well as the movements, and ends before the outcome is returned.
        const DataChangeHub::Scope scope(db.changes());
        try {
            SqlTransaction transaction(db.database());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const ParsedCariRow& row = rows.at(i);
                if (row.targetId == ParsedCariRow::kSkip) {
                    ++outcome.skipped;
                    continue;
                }
                try {
                    RowSavepoint savepoint(db.database());
                    qint64 personId = row.targetId;
                    bool madePerson = false;
                    const QString key = personKey(row.name);
                    if (row.targetId == ParsedCariRow::kCreate) {
                        // Two new-person rows named "Ahmet Yılmaz" and "AHMET YILMAZ" share a key:
                        // the first makes the person, the second takes the same id. That counts as
                        // one created person and two stored movements.
                        if (const auto known = outcome.created.constFind(key);
                            known != outcome.created.constEnd()) {
                            personId = *known;
                        } else {
                            personId =
                                *db.persons().insertEmployee(Employee(row.name, row.newRole)).id;
                            madePerson = true;
                        }
                    }
                    // The person chosen at the review, or made by an earlier press, may have
                    // been deleted since.
                    if (!madePerson) {
                        // A person inserted just above needs no check, being part of this same
                        // savepoint.
                        LinkedRecords(db.database()).require(LinkedRecords::Kind::person, personId);
                    }
                    CariHareket movement = movementOf(row, personId, nowMs);
                    // Inserted without a log line; the id is kept on the movement so that
                    // logStored() can write its line after the commit.
                    movement.id =
                        db.database().insert(QStringLiteral("cari_hareketleri"), movement.toMap());
                    savepoint.release();
                    // The person is remembered only after the release. A row that fails takes its
                    // new person back with it, and an id noted earlier would point at nobody.
                    if (madePerson) {
                        // A later row that reuses this person adds to neither createdPersons nor
                        // forExisting, so the two need not sum to stored.
                        outcome.created.insert(key, personId);
                        ++outcome.createdPersons;
                    } else if (row.targetId != ParsedCariRow::kCreate) {
                        ++outcome.forExisting;
                    }
                    ++outcome.stored;
                    outcome.storedRows.append(int(i));
                    stored.append(movement);
                } catch (...) {
                    // The savepoint has already rolled the row back by the time this runs.
                    // Catching inside the loop lets the commit below still happen: with five rows
                    // and a failure at index 3, rows 0 to 2 are kept, storedRows is 0, 1, 2, and
                    // row 4 is not tried.
                    outcome.failure = std::current_exception();
                    break;
                }
            }
            transaction.commit();
        } catch (...) {
            // Nothing of this press was kept: only the persons of earlier presses remain.
            const std::exception_ptr failure = std::current_exception();
            // The counts and new ids describe rows that were not kept, so the outcome is rebuilt
            // from the untouched `created` argument. A caller that retries then makes those
            // persons afresh.
            outcome = StoreOutcome();
            outcome.created = created;
            outcome.failure = failure;
            // With the list empty, logStored() writes no lines for movements that do not exist.
            stored.clear();
        }
        logStored(db, stored);
    }
    co_return outcome;
}
