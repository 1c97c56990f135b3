/*
 * Stores quotes, invoices, purchase invoices, waybills and quick sales, together with the rows
 * they cause in other tables. A project invoice may bring a debt in cari_hareketleri and a
 * purchase invoice does; a quick sale brings stock exits plus either a cash entry or a debt. Those
 * rows are tied by ids, so inserts run in the order in which the ids become known, and deletes
 * that need a link read it before its row goes. Where activity is logged, that happens after the
 * commit.
 */
#include "db/database_helper.h"

#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "models/poz_kalemi.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"

namespace {

// These names serve insert, update and deleteById; the SELECT and DELETE texts below repeat the
// table names and must be kept in step.
const QString kQuotes = QStringLiteral("teklifler");
const QString kQuoteLines = QStringLiteral("teklif_kalemleri");
const QString kInvoices = QStringLiteral("faturalar");
const QString kPurchaseInvoices = QStringLiteral("alis_faturalari");
const QString kPurchaseLines = QStringLiteral("alis_faturasi_kalemleri");
const QString kWaybills = QStringLiteral("irsaliyeler");
const QString kSales = QStringLiteral("satislar");

}  // namespace

// ---- Quotes ----

QList<Teklif> DatabaseHelper::getTeklifler()
{
    return database().query<Teklif>(
        QStringLiteral("SELECT * FROM teklifler ORDER BY status ASC, date DESC"));
}

Teklif DatabaseHelper::insertTeklif(const Teklif& teklif)
{
    Teklif stored = teklif;
    stored.id = database().insert(kQuotes, teklif.toMap());
    return stored;
}

int DatabaseHelper::updateTeklif(const Teklif& teklif)
{
    return database().update(kQuotes, teklif.toMap());
}

void DatabaseHelper::deleteTeklif(qint64 id)
{
    SqliteDatabase& db = database();
    // One transaction covers the lines and the quote, so a failure can't leave a quote stripped of
    // its lines. A project already made from the quote is not touched.
    SqlTransaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM teklif_kalemleri WHERE teklifId = ?"), {id});
    db.deleteById(kQuotes, id);
    transaction.commit();
}

QList<TeklifKalemi> DatabaseHelper::getTeklifKalemleri(qint64 teklifId)
{
    // Lines that share a sira fall back to the order in which their ids rank.
    // convertTeklifToProject reads them in this same order.
    return database().query<TeklifKalemi>(
        QStringLiteral(
            "SELECT * FROM teklif_kalemleri WHERE teklifId = ? ORDER BY sira ASC, id ASC"),
        {teklifId});
}

TeklifKalemi DatabaseHelper::insertTeklifKalemi(const TeklifKalemi& kalem)
{
    TeklifKalemi stored = kalem;
    stored.id = database().insert(kQuoteLines, kalem.toMap());
    return stored;
}

int DatabaseHelper::updateTeklifKalemi(const TeklifKalemi& kalem)
{
    return database().update(kQuoteLines, kalem.toMap());
}

void DatabaseHelper::deleteTeklifKalemi(qint64 id)
{
    database().deleteById(kQuoteLines, id);
}

// Creates a project for the quote's customer, links the quote to it and copies the quote's lines
// into poz_kalemleri, all in one transaction. A quote with three lines thus writes one project,
// one changed quote and three new items. The returned project carries its new id, and so does
// projectId in the caller's quote.
Project DatabaseHelper::convertTeklifToProject(const QString& projectName, Teklif& teklif)
{
    // An unsaved quote has no lines to carry over and no row to link.
    if (!teklif.id) {
        throw StateError(QStringLiteral("Teklif kaydedilmeden projeye dönüştürülemez."));
    }
    SqliteDatabase& db = database();
    SqlTransaction transaction(db);
    // The project goes in first because its id is needed by the quote's link and by every copied
    // line.
    Project project(projectName, teklif.customerId);
    project.id = db.insert(QStringLiteral("projects"), project.toMap());

    Teklif linked = teklif;
    linked.projectId = project.id;
    db.update(kQuotes, linked.toMap());

    const QList<TeklifKalemi> lines = db.query<TeklifKalemi>(
        QStringLiteral(
            "SELECT * FROM teklif_kalemleri WHERE teklifId = ? ORDER BY sira ASC, id ASC"),
        {*teklif.id});
    for (const TeklifKalemi& line : lines) {
        // The lines are copied, not moved: the quote keeps its own, and later edits to them don't
        // reach the project. sira is carried over so that the items can be shown in the same
        // order.
        const PozKalemi item(*project.id, line.sira, line.description, line.unit, line.quantity,
                             line.unitPrice);
        db.insert(QStringLiteral("poz_kalemleri"), item.toMap());
    }
    transaction.commit();
    // The caller's quote follows only a stored conversion.
    teklif = linked;
    return project;
}

// ---- Project invoices ----

QList<Fatura> DatabaseHelper::getFaturalarByProject(qint64 projectId)
{
    return database().query<Fatura>(
        QStringLiteral("SELECT * FROM faturalar WHERE projectId = ? ORDER BY date ASC, id ASC"),
        {projectId});
}

Fatura DatabaseHelper::insertFatura(const Fatura& fatura)
{
    SqliteDatabase& db = database();
    // The invoice and its debt are stored together. The debt row carries the invoice's id in
    // faturaId, so the invoice has to be inserted first.
    SqlTransaction transaction(db);
    Fatura stored = fatura;
    stored.id = db.insert(kInvoices, fatura.toMap());

    const QVariant customer = db.scalar(
        QStringLiteral("SELECT customerId FROM projects WHERE id = ? LIMIT 1"), {fatura.projectId});
    // An unknown project and a project without a customer both fail this test; the invoice is then
    // stored without a debt, as there is nobody to book it on.
    if (customer.isValid() && !customer.isNull()) {
        const qint64 now = Clock::nowMs();
        CariHareket debt(customer.toLongLong(), CariHareketTuru::borc, fatura.amount,
                         fatura.note.isEmpty() ? QStringLiteral("Fatura")
                                               : QStringLiteral("Fatura: ") + fatura.note);
        // Both times are the moment of saving, not the invoice's own date.
        debt.ts = now;
        debt.createdAt = now;
        debt.projectId = fatura.projectId;
        debt.faturaId = stored.id;
        debt.documentId = fatura.documentId;
        db.insert(QStringLiteral("cari_hareketleri"), debt.toMap());
    }
    transaction.commit();
    return stored;
}

void DatabaseHelper::deleteFatura(qint64 id)
{
    SqliteDatabase& db = database();
    SqlTransaction transaction(db);
    db.deleteById(kInvoices, id);
    // Rows with tur 0 go with the invoice, while rows with tur 1 stay and just lose their link, so
    // that none points to a deleted invoice. If invoice 7 has one row of tur 0 and two of tur 1,
    // two rows remain, with faturaId NULL.
    db.execute(QStringLiteral("DELETE FROM cari_hareketleri WHERE faturaId = ? AND tur = 0"), {id});
    db.execute(QStringLiteral(
                   "UPDATE cari_hareketleri SET faturaId = NULL WHERE faturaId = ? AND tur = 1"),
               {id});
    transaction.commit();
}

// ---- Purchase invoices ----

QList<AlisFaturasi> DatabaseHelper::getAlisFaturalari()
{
    return database().query<AlisFaturasi>(
        QStringLiteral("SELECT * FROM alis_faturalari ORDER BY date DESC"));
}

QList<AlisFaturasiKalemi> DatabaseHelper::getAlisFaturasiKalemleri(qint64 alisFaturasiId)
{
    return database().query<AlisFaturasiKalemi>(
        QStringLiteral("SELECT * FROM alis_faturasi_kalemleri WHERE alisFaturasiId = ? "
                       "ORDER BY id ASC"),
        {alisFaturasiId});
}

AlisFaturasi DatabaseHelper::insertAlisFaturasi(const AlisFaturasi& fatura)
{
    SqliteDatabase& db = database();
    AlisFaturasi stored = fatura;
    {
        SqlTransaction transaction(db);
        const qint64 now = Clock::nowMs();
        CariHareket debt(fatura.employeeId, CariHareketTuru::borc, fatura.amount,
                         fatura.faturaNo.isEmpty()
                             ? QStringLiteral("Alış Faturası")
                             : QStringLiteral("Alış Faturası: ") + fatura.faturaNo);
        debt.ts = now;
        debt.createdAt = now;
        debt.dueDate = fatura.dueDate;
        debt.documentId = fatura.documentId;
        debt.projectId = fatura.projectId;
        // The debt comes first here, the reverse of insertFatura, because the invoice row holds
        // the debt's id. The next line maps stored, not fatura, so that this new cariHareketId
        // reaches the table.
        stored.cariHareketId = db.insert(QStringLiteral("cari_hareketleri"), debt.toMap());
        stored.id = db.insert(kPurchaseInvoices, stored.toMap());
        transaction.commit();
    }
    // Logged after the commit and outside the transaction's block, so an invoice that failed to
    // store leaves no entry.
    logActivity(QStringLiteral("Cari borç eklendi"),
                cariDetail(employeeName(fatura.employeeId), fatura.amount));
    return stored;
}

void DatabaseHelper::deleteAlisFaturasi(qint64 id)
{
    SqliteDatabase& db = database();
    // Declared outside the block so that the removed debt is still at hand for the log entry after
    // the commit.
    std::optional<CariHareket> debt;
    {
        // Together, so that no debt or line outlives its invoice.
        SqlTransaction transaction(db);
        // The debt's id is kept in the invoice row, so that row is read before it is deleted. An
        // unknown id yields no invoice, hence no debt to remove or log.
        const auto invoice = db.queryOne<AlisFaturasi>(
            QStringLiteral("SELECT * FROM alis_faturalari WHERE id = ? LIMIT 1"), {id});
        if (invoice && invoice->cariHareketId) {
            debt = deleteCariRow(transaction, *invoice->cariHareketId);
        }
        db.execute(QStringLiteral("DELETE FROM alis_faturasi_kalemleri WHERE alisFaturasiId = ?"),
                   {id});
        db.deleteById(kPurchaseInvoices, id);
        transaction.commit();
    }
    if (debt) {
        logCariDeleted(*debt);
    }
}

namespace {

// The material of a purchase line takes the line's unit price as its cost price.
void syncCostPrice(DatabaseHelper& helper, const AlisFaturasiKalemi& kalem)
{
    // A line may name no material, or one that has since been deleted; neither is an error, and
    // the line is stored without a price change.
    if (!kalem.stokMalzemeId) {
        return;
    }
    std::optional<StokMalzeme> material = helper.getStokMalzeme(*kalem.stokMalzemeId);
    if (!material) {
        return;
    }
    // The line saved last decides: after one line at 12.5 and another at 14 for the same material,
    // costPrice is 14, whatever the dates of their invoices.
    material->costPrice = kalem.birimFiyat;
    helper.updateStokMalzeme(*material);
}

}  // namespace

AlisFaturasiKalemi DatabaseHelper::insertAlisFaturasiKalemi(const AlisFaturasiKalemi& kalem)
{
    SqliteDatabase& db = database();
    // The line and the cost price commit together. syncCostPrice gets this same helper, so its
    // read and write belong to the transaction opened here.
    SqlTransaction transaction(db);
    AlisFaturasiKalemi stored = kalem;
    stored.id = db.insert(kPurchaseLines, kalem.toMap());
    syncCostPrice(*this, kalem);
    transaction.commit();
    return stored;
}

int DatabaseHelper::updateAlisFaturasiKalemi(const AlisFaturasiKalemi& kalem)
{
    SqliteDatabase& db = database();
    SqlTransaction transaction(db);
    const int changed = db.update(kPurchaseLines, kalem.toMap());
    // If the edit moved the line to another material, the new one takes the price and the former
    // one keeps the costPrice it had.
    syncCostPrice(*this, kalem);
    transaction.commit();
    return changed;
}

void DatabaseHelper::deleteAlisFaturasiKalemi(qint64 id)
{
    // The material keeps the cost price this line gave it; no earlier price is restored.
    database().deleteById(kPurchaseLines, id);
}

// ---- Waybills ----

QList<Irsaliye> DatabaseHelper::getIrsaliyeler()
{
    return database().query<Irsaliye>(
        QStringLiteral("SELECT * FROM irsaliyeler ORDER BY date DESC"));
}

Irsaliye DatabaseHelper::insertIrsaliye(const Irsaliye& irsaliye)
{
    Irsaliye stored = irsaliye;
    stored.id = database().insert(kWaybills, irsaliye.toMap());
    return stored;
}

void DatabaseHelper::updateIrsaliye(const Irsaliye& irsaliye)
{
    database().update(kWaybills, irsaliye.toMap());
}

void DatabaseHelper::deleteIrsaliye(qint64 id)
{
    database().deleteById(kWaybills, id);
}

// ---- Quick sales ----

QList<Satis> DatabaseHelper::getSatislar()
{
    return database().query<Satis>(QStringLiteral("SELECT * FROM satislar ORDER BY ts DESC"));
}

// Stores a sale with its lines, one stock exit per line and one money row. A cash sale with two
// lines writes one sale, two lines, two exits and one cash entry, then fills in the sale's link.
// The amount booked is satis.totalAmount as passed in; it is not added up from the lines.
Satis DatabaseHelper::insertSatis(const Satis& satis, const QList<SatisKalemi>& kalemler)
{
    // Both checks run before the transaction starts, so a refused sale writes nothing. The money
    // rows further down read cashBookId and customerId without testing them again.
    if (satis.odemeTuru == SatisOdemeTuru::nakit && !satis.cashBookId) {
        throw StateError(QStringLiteral("Nakit satış için bir kasa seçilmeli."));
    }
    if (satis.odemeTuru == SatisOdemeTuru::veresiye && !satis.customerId) {
        throw StateError(QStringLiteral("Veresiye satış için bir müşteri seçilmeli."));
    }
    SqliteDatabase& db = database();
    Satis stored = satis;
    // The money links are the sale's own to make.
    stored.cashEntryId.reset();
    stored.cariHareketId.reset();
    {
        SqlTransaction transaction(db);
        // The sale is inserted with both money links empty, because the lines, the exits and the
        // money row all need its id first.
        stored.id = db.insert(kSales, stored.toMap());
        for (const SatisKalemi& kalem : kalemler) {
            SatisKalemi line = kalem;
            // Whatever satisId and createdAt the caller put in the line are replaced on this copy.
            line.satisId = *stored.id;
            line.createdAt = Clock::nowMs();
            db.insert(QStringLiteral("satis_kalemleri"), line.toMap());

            // The quantity is passed on without a sign change: stokBakiyeleri subtracts exits by
            // their direction. The exit takes the sale's time, while the line above takes the
            // current one.
            StokHareket exit(kalem.malzemeId, satis.ts, StokHareketTuru::cikis, kalem.miktar,
                             QStringLiteral("Hızlı Satış"));
            exit.satisId = stored.id;
            db.insert(QStringLiteral("stok_hareketleri"), exit.toMap());
        }
        if (satis.odemeTuru == SatisOdemeTuru::nakit) {
            CashEntry income(*satis.cashBookId, satis.totalAmount, true,
                             satis.note.isEmpty() ? QStringLiteral("Hızlı Satış") : satis.note);
            income.ts = satis.ts;
            income.category = CashEntry::kCategorySale;
            income.satisId = stored.id;
            // The id is kept in stored for the UPDATE below and for the caller.
            stored.cashEntryId = db.insert(QStringLiteral("cash_entries"), income.toMap());
        } else {
            CariHareket debt(
                *satis.customerId, CariHareketTuru::borc, satis.totalAmount,
                satis.note.isEmpty() ? QStringLiteral("Hızlı Satış (veresiye)") : satis.note);
            debt.ts = satis.ts;
            debt.satisId = stored.id;
            stored.cariHareketId = db.insert(QStringLiteral("cari_hareketleri"), debt.toMap());
        }
        // The row was inserted before the money row existed, so its links are written now. The
        // link that doesn't apply is bound as an empty QVariant, which stores NULL; deleteSatis
        // relies on these two columns to find the money row.
        db.execute(
            QStringLiteral("UPDATE satislar SET cashEntryId = ?, cariHareketId = ? WHERE id = ?"),
            {stored.cashEntryId ? QVariant(*stored.cashEntryId) : QVariant(),
             stored.cariHareketId ? QVariant(*stored.cariHareketId) : QVariant(), *stored.id});
        transaction.commit();
    }
    logActivity(QStringLiteral("Hızlı Satış tamamlandı"),
                TurkishFormat::formatLogAmount(satis.totalAmount));
    return stored;
}

void DatabaseHelper::deleteSatis(qint64 id)
{
    SqliteDatabase& db = database();
    std::optional<CashEntry> income;
    std::optional<CariHareket> debt;
    {
        // Together, so that no exit keeps lowering the stock and no money row outlives the sale.
        SqlTransaction transaction(db);
        // The links to the money rows are in the sale itself, so it is read before anything is
        // deleted. If the id is unknown, the dependent deletes are skipped and nothing is logged.
        const auto sale =
            db.queryOne<Satis>(QStringLiteral("SELECT * FROM satislar WHERE id = ? LIMIT 1"), {id});
        if (sale) {
            if (sale->cashEntryId) {
                income = deleteCashRows(transaction, *sale->cashEntryId, false);
            }
            if (sale->cariHareketId) {
                debt = deleteCariRow(transaction, *sale->cariHareketId);
            }
            // Removing the exits gives the stock back without a counter-movement: when an exit of
            // 3 goes, the balance in stokBakiyeleri is 3 higher.
            db.execute(QStringLiteral("DELETE FROM stok_hareketleri WHERE satisId = ?"), {id});
            db.execute(QStringLiteral("DELETE FROM satis_kalemleri WHERE satisId = ?"), {id});
        }
        db.deleteById(kSales, id);
        transaction.commit();
    }
    // The removed rows were kept outside the block so that their log entries are written after the
    // commit, when the deletion is final.
    if (income) {
        logCashDeleted(*income);
    }
    if (debt) {
        logCariDeleted(*debt);
    }
}
