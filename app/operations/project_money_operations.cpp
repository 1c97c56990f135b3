/*
 * Carries out the money actions of a project's page: budget lines, invoices, collections, the
 * project record with its reminder, and the invoice PDF. Each method that writes asks
 * ClientRecords::requireWritable() first, under the project area's key; the reads and the PDF do
 * not ask. Amounts of invoices and collections pass through checkedAmount() before they are
 * stored. The database work runs directly on the calling thread, and only the PDF is built on a
 * worker.
 */
#include "operations/project_money_operations.h"

#include <algorithm>

#include <QCoroFuture>

#include "db/database_helper.h"
#include "engine/report_service.h"
#include "engine/stok_rezervasyon_service.h"
#include "operations/client_records.h"
#include "services/project_reminder.h"
#include "services/worker_task.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "utils/turkish_text.h"

namespace {

// The project's page writes under the project area's key: a client shows the office's
// projects, whose ids never name this machine's rows.
const QString kProjectMoneyArea = QStringLiteral("proje");

// An amount above 0 that a REAL column holds to the kuruş, as that amount.
double checkedAmount(double amount)
{
    // Both tests are made on whole kuruş, not on the typed double: 12.50 becomes 1250 and comes
    // back as 12.5, while 0.001 is above 0 but comes to 0 kuruş and is refused.
    const qint64 kurus = Money::kurus(amount);
    if (kurus <= 0 || !Money::fits(kurus)) {
        throw AppError(QStringLiteral("Geçerli bir tutar girin"));
    }
    return Money::lira(kurus);
}

}  // namespace

QCoro::Task<ProjeButceKalemi> ProjectMoneyOperations::saveButceKalemi(ProjeButceKalemi kalem)
{
    ClientRecords::requireWritable(kProjectMoneyArea);
    kalem.description = kalem.description.trimmed();
    kalem.unit = kalem.unit.trimmed();
    // !(miktar > 0) also refuses NaN, which miktar <= 0 would let through.
    if (kalem.description.isEmpty() || !(kalem.miktar > 0)) {
        throw AppError(QStringLiteral("Açıklama ve miktar gerekli"));
    }
    ProjectQueries& projects = DatabaseHelper::instance().projects();
    // With an id the stored line is rewritten and the trimmed record returned as it is; without
    // one the result comes from the insert.
    if (kalem.id) {
        projects.updateProjeButceKalemi(kalem);
        co_return kalem;
    }
    co_return projects.insertProjeButceKalemi(kalem);
}

QCoro::Task<> ProjectMoneyOperations::deleteButceKalemi(qint64 id)
{
    ClientRecords::requireWritable(kProjectMoneyArea);
    DatabaseHelper::instance().projects().deleteProjeButceKalemi(id);
    co_return;
}

QCoro::Task<StokRezervasyonSonucu> ProjectMoneyOperations::stokYeterliligi(qint64 malzemeId,
                                                                           qint64 projectId,
                                                                           double requested)
{
    co_return StokRezervasyonService::load(malzemeId, projectId, requested);
}

QCoro::Task<> ProjectMoneyOperations::saveProject(Project project)
{
    ClientRecords::requireWritable(kProjectMoneyArea);
    DatabaseHelper::instance().projects().updateProject(project);
    co_return;
}

// saveProject() does not call this, so a caller that wants the reminder to follow a saved change
// has to run both.
QCoro::Task<> ProjectMoneyOperations::scheduleReminder(Project project)
{
    ClientRecords::requireWritable(kProjectMoneyArea);
    ProjectReminder::sync(project);
    co_return;
}

QCoro::Task<Fatura> ProjectMoneyOperations::addFatura(Fatura fatura)
{
    ClientRecords::requireWritable(kProjectMoneyArea);
    // The checked amount replaces the typed one, so the stored invoice holds an exact number of
    // kuruş.
    fatura.amount = checkedAmount(fatura.amount);
    fatura.note = fatura.note.trimmed();
    co_return DatabaseHelper::instance().trade().insertFatura(fatura);
}

QCoro::Task<> ProjectMoneyOperations::deleteFatura(qint64 id)
{
    ClientRecords::requireWritable(kProjectMoneyArea);
    DatabaseHelper::instance().trade().deleteFatura(id);
    co_return;
}

QCoro::Task<QList<CashBook>> ProjectMoneyOperations::cashBooks()
{
    QList<CashBook> books = DatabaseHelper::instance().cash().getCashBooks();
    // Sorted here by Turkish rules: a plain comparison of characters would put names starting with
    // "Ç" after "Z" instead of after "C".
    TurkishText::sortBy(books, &CashBook::name);
    co_return books;
}

QCoro::Task<> ProjectMoneyOperations::addTahsilat(Fatura fatura, std::optional<qint64> customerId,
                                                  double amount, QString note,
                                                  std::optional<qint64> bookId)
{
    ClientRecords::requireWritable(kProjectMoneyArea);
    // Both branches below book the payment under the customer's account, so without a customer
    // there is nowhere to record it.
    if (!customerId) {
        throw AppError(QStringLiteral("Tahsilat girmek için önce projeye müşteri ata."));
    }
    const double paid = checkedAmount(amount);
    note = note.trimmed();
    DatabaseHelper& db = DatabaseHelper::instance();
    // With a cash book, one call writes the cash entry together with its linked account movement.
    // Without one, only the account movement is written.
    if (bookId) {
        CashEntry entry(*bookId, paid, true, note);
        entry.projectId = fatura.projectId;
        db.cash().insertCashWithCariLink(CariHareketTuru::odeme, entry, *customerId, std::nullopt,
                                         fatura.id);
        // Leaves before the code below, which would record the same payment a second time.
        co_return;
    }
    CariHareket collection(*customerId, CariHareketTuru::odeme, paid, note);
    // The movement names the project and the invoice, as the cash branch does, so the collection
    // can be traced to both whichever way it was entered.
    collection.projectId = fatura.projectId;
    collection.faturaId = fatura.id;
    collection.ts = Clock::nowMs();
    db.cari().insertCariHareket(collection);
}

QCoro::Task<QByteArray> ProjectMoneyOperations::faturaPdf(Fatura fatura, QString customer,
                                                          QString projectName, double collected)
{
    auto building = startOnWorker(
        [letterhead = ReportLetterhead::current(), fatura, customer, projectName, collected] {
            return ReportService::buildFatura(letterhead, fatura, customer, projectName, collected);
        });
    co_return (co_await building).take();
}
