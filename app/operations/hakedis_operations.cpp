/*
 * Checks and stores a project's progress payments and unit-price items, and works out the
 * quantities that a new survey starts from. The writing methods first ask ClientRecords for
 * permission, then clean and check their input, and only then touch the database, so refused input
 * changes nothing. For a measured payment, the result of metrajBaseline is passed back into
 * addMetrajHakedis together with the typed quantities. No method here awaits anything, so the
 * queries run on the calling thread.
 */
#include "operations/hakedis_operations.h"

#include "db/database_helper.h"
#include "operations/client_records.h"
#include "services/undo_service.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/money.h"

namespace {

// The page's sections write under the project area's key: a client shows the office's
// projects, whose ids never name this machine's rows.
const QString kHakedisArea = QStringLiteral("proje");

ProjectQueries& hakedisQueries()
{
    return DatabaseHelper::instance().projects();
}

}  // namespace

QString HakedisOperations::hakedisKey(qint64 id)
{
    // The prefix keeps payments and items apart among the undo keys: payment 7 is "hakedis_7",
    // item 7 is "poz_kalemi_7". Whoever registers a deletion must use these same keys, or
    // pozListesi will not leave the row out.
    return QStringLiteral("hakedis_") + QString::number(id);
}

QString HakedisOperations::pozKalemiKey(qint64 id)
{
    return QStringLiteral("poz_kalemi_") + QString::number(id);
}

QCoro::Task<HakedisOperations::MetrajBaseline> HakedisOperations::metrajBaseline(
    qint64 projectId, QList<Hakedis> payments)
{
    // Read for the whole project, pending deletions included; the caller's `payments` decide which
    // of these entries count.
    const QList<MetrajGirisi> entries = hakedisQueries().getMetrajGirisleriByProject(projectId);
    // A payment put back by "Geri Al" stands at the end of the page's list, not at its date.
    const QList<Hakedis> ordered = HakedisMetrajService::inPaymentOrder(std::move(payments));
    co_return MetrajBaseline{HakedisMetrajService::previousCumulative(ordered, entries),
                             HakedisMetrajService::highestCumulative(ordered, entries)};
}

QCoro::Task<Hakedis> HakedisOperations::addHakedis(Hakedis hakedis)
{
    ClientRecords::requireWritable(kHakedisArea);
    const qint64 kurus = Money::kurus(hakedis.amount);
    // Tested in whole kuruş, so 0.004 lira, though above 0, comes to 0 and is refused.
    if (kurus <= 0 || !Money::fits(kurus)) {
        throw AppError(QStringLiteral("Geçerli bir tutar girin"));
    }
    hakedis.id.reset();
    // Written back from the whole kuruş, so the stored amount is the one that was checked.
    hakedis.amount = Money::lira(kurus);
    hakedis.note = hakedis.note.trimmed();
    hakedis.createdAt = Clock::nowMs();
    co_return hakedisQueries().insertHakedis(hakedis);
}

QCoro::Task<Hakedis> HakedisOperations::addMetrajHakedis(Hakedis hakedis, QList<PozKalemi> items,
                                                         MetrajBaseline baseline,
                                                         CumulativeMap current)
{
    ClientRecords::requireWritable(kHakedisArea);
    // Every item gets its row: a blank field keeps its previous quantity.
    for (const PozKalemi& item : items) {
        // A typed 0 is present in the map and stays 0; an item with no earlier quantity starts at
        // 0.
        if (item.id && !current.contains(*item.id)) {
            current.insert(*item.id, baseline.previous.value(*item.id, 0.0));
        }
    }
    // Measured against the highest quantity, not the latest. If an item was billed up to 120 and
    // later corrected to 100, typing 130 bills 10 units, not 30; at a unit price of 50 that is 500
    // lira.
    const qint64 kurus = HakedisMetrajService::computeAmountKurus(current, items, baseline.billed);
    if (kurus <= 0 || !Money::fits(kurus)) {
        throw AppError(
            QStringLiteral("Bu dönem hakediş tutarı sıfır veya negatif — en az bir "
                           "kalemde kümülatif miktarı artırın"));
    }
    hakedis.id.reset();
    hakedis.amount = Money::lira(kurus);
    hakedis.note = hakedis.note.trimmed();
    hakedis.createdAt = Clock::nowMs();
    // The payment has no id before its insert, so the rows go along with it in a single call. They
    // hold cumulative quantities, not this period's increase.
    QList<MetrajGirisi> snapshot;
    for (const PozKalemi& item : items) {
        if (item.id) {
            snapshot.append(MetrajGirisi(0, *item.id, current.value(*item.id)));
        }
    }
    co_return hakedisQueries().insertHakedisWithMetraj(hakedis, snapshot);
}

QCoro::Task<> HakedisOperations::deleteHakedis(qint64 id)
{
    ClientRecords::requireWritable(kHakedisArea);
    hakedisQueries().deleteHakedis(id);
    co_return;
}

QCoro::Task<HakedisOperations::PozListesi> HakedisOperations::pozListesi(qint64 projectId)
{
    ProjectQueries& queries = hakedisQueries();
    PozListesi list;
    list.items = queries.getPozKalemleriByProject(projectId);
    list.items.removeIf([](const PozKalemi& item) {
        return item.id && UndoService::isPending(pozKalemiKey(*item.id));
    });
    QList<Hakedis> payments = queries.getHakedislerByProject(projectId);
    // With a pending payment gone, the quantity falls back to the one before: after surveys of 40
    // and then 60, deleting the second shows 40 at once.
    payments.removeIf([](const Hakedis& payment) {
        return payment.id && UndoService::isPending(hakedisKey(*payment.id));
    });
    list.cumulative = HakedisMetrajService::previousCumulative(
        payments, queries.getMetrajGirisleriByProject(projectId));
    co_return list;
}

QCoro::Task<PozKalemi> HakedisOperations::savePozKalemi(PozKalemi kalem)
{
    ClientRecords::requireWritable(kHakedisArea);
    kalem.kod = kalem.kod.trimmed();
    kalem.description = kalem.description.trimmed();
    kalem.unit = kalem.unit.trimmed();
    if (kalem.description.isEmpty()) {
        throw AppError(QStringLiteral("Açıklama girin"));
    }
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(kalem.contractQuantity > 0)) {
        throw AppError(QStringLiteral("Geçerli bir miktar girin"));
    }
    // The price is also refused when quantity times price is too large for an amount, even if each
    // number is fine alone.
    if (!(kalem.unitPrice > 0) || !Money::lineFits(kalem.contractQuantity, kalem.unitPrice)) {
        throw AppError(QStringLiteral("Geçerli bir fiyat girin"));
    }
    if (kalem.id) {
        hakedisQueries().updatePozKalemi(kalem);
        co_return kalem;
    }
    // A creation time that the caller already set is kept.
    if (kalem.createdAt == 0) {
        kalem.createdAt = Clock::nowMs();
    }
    co_return hakedisQueries().insertPozKalemi(kalem);
}

QCoro::Task<> HakedisOperations::deletePozKalemi(qint64 id)
{
    ClientRecords::requireWritable(kHakedisArea);
    hakedisQueries().deletePozKalemi(id);
    co_return;
}
