/*
 * Stores quotes, project invoices, purchase invoices, waybills and quick sales together with the
 * rows they cause elsewhere: account movements, cash entries, stock exits and cost prices.
 * Invoices and sales check linked records before inserting the rows that name them, and write rows
 * in the order in which their ids are needed. Deleting an invoice or a sale follows those links
 * again to take the booked rows along. Helpers that take an open SqlTransaction leave the commit
 * to their caller, and log entries are made after the transaction's block has closed.
 */
#include "db/trade_queries.h"

#include "db/announced_writes.h"
#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "models/poz_kalemi.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "utils/turkish_format.h"

namespace {

// These names serve the inserts, the updates by column and the deletes by id. The SELECT and
// DELETE texts spell the tables out, so a renamed table has to be changed in both places.
const QString kQuotes = QStringLiteral("teklifler");
const QString kQuoteLines = QStringLiteral("teklif_kalemleri");
const QString kInvoices = QStringLiteral("faturalar");
const QString kPurchaseInvoices = QStringLiteral("alis_faturalari");
const QString kPurchaseLines = QStringLiteral("alis_faturasi_kalemleri");
const QString kWaybills = QStringLiteral("irsaliyeler");
const QString kSales = QStringLiteral("satislar");

// The person a quote or a waybill is made out to, and its project if any.
template <class R, qint64 R::*Person>
void partyLinks(const LinkedRecords& links, const R& record)
{
    // The member pointer is a template argument, so one body serves Teklif::customerId and
    // Irsaliye::employeeId, and each instantiation can be handed to insertLinked and updateLinked
    // as a plain function.
    links.require(LinkedRecords::Kind::person, record.*Person);
    links.requireIfSet(LinkedRecords::Kind::project, record.projectId);
}

// The invoice a purchase line is under, and the material it names if any.
void purchaseLineLinks(const LinkedRecords& links, const AlisFaturasiKalemi& kalem)
{
    // Used for lines saved one at a time. saveAlisFaturasiWithKalemler checks only the material,
    // because its lines get the id of the invoice it has just inserted.
    links.require(LinkedRecords::Kind::purchaseInvoice, kalem.alisFaturasiId);
    links.requireIfSet(LinkedRecords::Kind::material, kalem.stokMalzemeId);
}

// A quote's amount is stored as whole kuruş, whoever computed it.
Teklif teklifInKurus(Teklif teklif)
{
    // One lira is 100 kuruş, so 12.5 becomes 1250 and comes back as 12.5, while a finer fraction
    // does not survive the round trip. Insert and update both pass through here.
    teklif.amount = Money::lira(Money::kurus(teklif.amount));
    return teklif;
}

}  // namespace

// ---- Quotes ----

QList<Teklif> TradeQueries::getTeklifler()
{
    return m_helper.database().query<Teklif>(
        QStringLiteral("SELECT * FROM teklifler ORDER BY status ASC, date DESC"));
}

Teklif TradeQueries::insertTeklif(const Teklif& teklif)
{
    // The amount in the returned quote is the one in whole kuruş and may differ slightly from the
    // caller's, so go on with the returned record.
    return insertLinked(m_helper, teklifInKurus(teklif), partyLinks<Teklif, &Teklif::customerId>);
}

int TradeQueries::updateTeklif(const Teklif& teklif)
{
    return updateLinked(m_helper, teklifInKurus(teklif), partyLinks<Teklif, &Teklif::customerId>);
}

void TradeQueries::deleteTeklif(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    // The lines are removed by hand, in the same transaction as their quote, so that neither is
    // left without the other. A project made from the quote keeps its budget items, which are
    // copies.
    db.execute(QStringLiteral("DELETE FROM teklif_kalemleri WHERE teklifId = ?"), {id});
    db.deleteById(kQuotes, id);
    transaction.commit();
}

QList<TeklifKalemi> TradeQueries::getTeklifKalemleri(qint64 teklifId)
{
    return m_helper.database().query<TeklifKalemi>(
        QStringLiteral(
            "SELECT * FROM teklif_kalemleri WHERE teklifId = ? ORDER BY sira ASC, id ASC"),
        {teklifId});
}

TeklifKalemi TradeQueries::insertTeklifKalemi(const TeklifKalemi& kalem)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // The file ties no line to its quote: a quote deleted meanwhile would leave it under none.
    LinkedRecords links(m_helper.database());
    links.require(LinkedRecords::Kind::quote, kalem.teklifId);
    TeklifKalemi stored = kalem;
    stored.id = m_helper.database().insert(kQuoteLines, kalem.toMap());
    // Comes after the insert, so that the check on the quote and the new line are concluded
    // together.
    links.commit();
    return stored;
}

int TradeQueries::updateTeklifKalemi(const TeklifKalemi& kalem)
{
    // A line moved under another quote must find it, as a new line does.
    return updateLinked(m_helper, kalem,
                        naming(LinkedRecords::Kind::quote, &TeklifKalemi::teklifId));
}

void TradeQueries::deleteTeklifKalemi(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(kQuoteLines, id);
}

Project TradeQueries::convertTeklifToProject(const QString& projectName, Teklif& teklif)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // An unsaved quote has no lines to carry over and no row to link.
    if (!teklif.id) {
        throw StateError(QStringLiteral("Teklif kaydedilmeden projeye dönüştürülemez."));
    }
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    // The link is read and set inside the one transaction, so a quote becomes one project
    // however often it is converted; a link to a project that is gone counts as none.
    const std::optional<Teklif> stored = db.queryOne<Teklif>(
        QStringLiteral("SELECT * FROM teklifler WHERE id = ? LIMIT 1"), {*teklif.id});
    // The quote may have been deleted since the caller loaded it. The exception leaves before
    // anything is written.
    if (!stored) {
        throw RecordGoneError(QStringLiteral("Teklif bulunamadı; silinmiş olabilir."));
    }
    // Tells a live project from a stale id: if the quote names project 12 and that row is gone,
    // the count is 0 and the conversion goes on, replacing the old link.
    const auto projectExists = [&db](qint64 id) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM projects WHERE id = ?"), {id})
                   .toLongLong() > 0;
    };
    if (stored->projectId && projectExists(*stored->projectId)) {
        throw StateError(QStringLiteral("Bu teklif zaten projeye dönüştürülmüş."));
    }
    // The customer comes from the stored row, so a change in the caller's copy that was not saved
    // does not reach the project.
    Project project(projectName, stored->customerId);
    // The project is inserted first because the quote's link and every budget item need its id.
    project.id = db.insert(QStringLiteral("projects"), project.toMap());

    // Only the link changes: the row keeps what is stored, not the caller's older copy.
    db.updateColumns(kQuotes, *teklif.id, QStringLiteral("projectId = ?"), {*project.id});
    Teklif linked = *stored;
    linked.projectId = project.id;

    const QList<TeklifKalemi> lines = db.query<TeklifKalemi>(
        QStringLiteral(
            "SELECT * FROM teklif_kalemleri WHERE teklifId = ? ORDER BY sira ASC, id ASC"),
        {*teklif.id});
    for (const TeklifKalemi& line : lines) {
        // Each item copies its line's values under the new project: sira 3, quantity 10 and unit
        // price 25 arrive unchanged. Later edits of the quote's lines do not reach the budget.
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

QList<Fatura> TradeQueries::getFaturalarByProject(qint64 projectId)
{
    return m_helper.database().query<Fatura>(
        QStringLiteral("SELECT * FROM faturalar WHERE projectId = ? ORDER BY date ASC, id ASC"),
        {projectId});
}

Fatura TradeQueries::insertFatura(const Fatura& fatura)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    LinkedRecords links(db);
    links.require(LinkedRecords::Kind::project, fatura.projectId);
    // The project is compulsory, while the hakedis is checked only when the invoice names one.
    links.requireIfSet(LinkedRecords::Kind::hakedis, fatura.hakedisId);
    Fatura stored = fatura;
    stored.id = db.insert(kInvoices, fatura.toMap());

    // The debt goes to the project's customer. The value is invalid when no row matches and null
    // when the project has no customer; in both cases the invoice is stored without a debt.
    const QVariant customer = db.scalar(
        QStringLiteral("SELECT customerId FROM projects WHERE id = ? LIMIT 1"), {fatura.projectId});
    if (customer.isValid() && !customer.isNull()) {
        // One reading of the clock serves both fields, so they cannot differ. The debt is dated by
        // its booking, not by the invoice's date.
        const qint64 now = Clock::nowMs();
        CariHareket debt(customer.toLongLong(), CariHareketTuru::borc, fatura.amount,
                         fatura.note.isEmpty() ? QStringLiteral("Fatura")
                                               : QStringLiteral("Fatura: ") + fatura.note);
        debt.ts = now;
        debt.createdAt = now;
        debt.projectId = fatura.projectId;
        // releaseFaturaMovements finds the debt by this id, which is why the invoice has to be
        // inserted before it.
        debt.faturaId = stored.id;
        debt.documentId = fatura.documentId;
        db.insert(QStringLiteral("cari_hareketleri"), debt.toMap());
    }
    links.commit();
    return stored;
}

void TradeQueries::deleteFatura(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    db.deleteById(kInvoices, id);
    // Runs before the commit, so the invoice never disappears while movements still name it.
    releaseFaturaMovements(transaction, id);
    transaction.commit();
}

void TradeQueries::releaseFaturaMovements(const SqlTransaction& open, qint64 faturaId)
{
    // The parameter only shows that a transaction is open; the statements run on the helper's
    // database and the caller commits. Q_ASSERT does nothing in a release build, so the rule rests
    // on the callers there.
    Q_ASSERT(open.isActive());
    SqliteDatabase& db = m_helper.database();
    // Movements with tur 0 exist because of the invoice and go with it.
    db.execute(QStringLiteral("DELETE FROM cari_hareketleri WHERE faturaId = ? AND tur = 0"),
               {faturaId});
    // Movements with tur 1 stay in the account and lose only their link. An invoice with one row
    // of each kind leaves one row behind, with faturaId NULL.
    db.execute(QStringLiteral(
                   "UPDATE cari_hareketleri SET faturaId = NULL WHERE faturaId = ? AND tur = 1"),
               {faturaId});
}

// ---- Purchase invoices ----

QList<AlisFaturasi> TradeQueries::getAlisFaturalari()
{
    return m_helper.database().query<AlisFaturasi>(
        QStringLiteral("SELECT * FROM alis_faturalari ORDER BY date DESC"));
}

QList<AlisFaturasiKalemi> TradeQueries::getAlisFaturasiKalemleri(qint64 alisFaturasiId)
{
    return m_helper.database().query<AlisFaturasiKalemi>(
        QStringLiteral("SELECT * FROM alis_faturasi_kalemleri WHERE alisFaturasiId = ? "
                       "ORDER BY id ASC"),
        {alisFaturasiId});
}

AlisFaturasi TradeQueries::storeAlisFaturasi(const SqlTransaction& open, const AlisFaturasi& fatura)
{
    Q_ASSERT(open.isActive());
    SqliteDatabase& db = m_helper.database();
    // The debt is written here, past the checks of a movement booked by itself.
    const LinkedRecords links(db);
    // Unlike in insertFatura, links is not committed here: the caller's transaction decides
    // whether the debt and the invoice stand.
    links.require(LinkedRecords::Kind::person, fatura.employeeId);
    links.requireIfSet(LinkedRecords::Kind::project, fatura.projectId);
    links.requireIfSet(LinkedRecords::Kind::incomingWaybill, fatura.irsaliyeId);
    AlisFaturasi stored = fatura;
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
    // The debt goes in before the invoice because the invoice row carries its id, which
    // deleteAlisFaturasi follows later. A cariHareketId passed in by the caller is replaced.
    // Project invoices link the other way round, from the debt to the invoice.
    stored.cariHareketId = db.insert(QStringLiteral("cari_hareketleri"), debt.toMap());
    stored.id = db.insert(kPurchaseInvoices, stored.toMap());
    return stored;
}

void TradeQueries::logAlisFaturasiDebt(const AlisFaturasi& fatura)
{
    // Shared by both ways of saving a purchase invoice. The invoice names the person by id, so the
    // name for the text is looked up in the callback.
    m_helper.activity().logAfterCommit(QStringLiteral("Cari borç eklendi"), [&]() -> QString {
        CariQueries& cari = m_helper.cari();
        return CariQueries::cariDetail(cari.employeeName(fatura.employeeId), fatura.amount);
    });
}

AlisFaturasi TradeQueries::insertAlisFaturasi(const AlisFaturasi& fatura)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    AlisFaturasi stored;
    {
        // The inner block ends the transaction before the log call below. If storing throws, that
        // call is never reached and no debt is logged.
        SqlTransaction transaction(m_helper.database());
        stored = storeAlisFaturasi(transaction, fatura);
        transaction.commit();
    }
    logAlisFaturasiDebt(stored);
    return stored;
}

AlisFaturasi TradeQueries::saveAlisFaturasiWithKalemler(const AlisFaturasi& fatura,
                                                        const QList<AlisFaturasiKalemi>& kalemler)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    AlisFaturasi stored;
    {
        SqlTransaction transaction(db);
        stored = storeAlisFaturasi(transaction, fatura);
        const LinkedRecords links(db);
        for (const AlisFaturasiKalemi& kalem : kalemler) {
            // Checked line by line, after the invoice and the earlier lines are already inserted.
            // A failure at the third line leaves before the commit, so the first two, the debt and
            // the invoice are not kept either.
            links.requireIfSet(LinkedRecords::Kind::material, kalem.stokMalzemeId);
            AlisFaturasiKalemi line = kalem;
            // Replaces whatever invoice id the line held, so callers can build the lines before
            // the invoice has an id.
            line.alisFaturasiId = *stored.id;
            db.insert(kPurchaseLines, line.toMap());
            // Runs in list order, so the last priced line wins: if two lines name one material at
            // 40 and then at 45, its costPrice ends at 45.
            syncCostPrice(line);
        }
        transaction.commit();
    }
    logAlisFaturasiDebt(stored);
    return stored;
}

void TradeQueries::deleteAlisFaturasi(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    std::optional<CariHareket> debt;
    {
        // Together, so that no debt or line outlives its invoice.
        SqlTransaction transaction(db);
        // Read before the deletes, because the invoice row holds the link to its debt. For an id
        // that is not stored there is no debt to remove and nothing is logged.
        const auto invoice = db.queryOne<AlisFaturasi>(
            QStringLiteral("SELECT * FROM alis_faturalari WHERE id = ? LIMIT 1"), {id});
        if (invoice && invoice->cariHareketId) {
            debt = m_helper.cari().deleteCariRow(transaction, *invoice->cariHareketId);
        }
        // Only the lines go. The costPrice they once set on their materials is not turned back.
        db.execute(QStringLiteral("DELETE FROM alis_faturasi_kalemleri WHERE alisFaturasiId = ?"),
                   {id});
        db.deleteById(kPurchaseInvoices, id);
        transaction.commit();
    }
    // The removed movement was kept outside the block so that it is logged only after the commit.
    if (debt) {
        m_helper.cari().logCariDeleted(*debt);
    }
}

// Makes the price of the line written last the material's costPrice. Last means last saved, not
// latest by invoice date: saving an old line at 30 after a newer one at 35 sets 30. Callers run it
// inside their own transaction, so that the line and the price are stored together.
void TradeQueries::syncCostPrice(const AlisFaturasiKalemi& kalem)
{
    // A line without a price says nothing about what the material costs.
    if (!kalem.stokMalzemeId || kalem.birimFiyat == 0) {
        return;
    }
    StockQueries& stock = m_helper.stock();
    // updateStokMalzeme takes a whole record, so the stored one is loaded first and only its price
    // is changed; the other fields go back as they were read.
    std::optional<StokMalzeme> material = stock.getStokMalzeme(*kalem.stokMalzemeId);
    // A line may still name a material deleted since. That is no error here, there is just no
    // price to set.
    if (!material) {
        return;
    }
    material->costPrice = kalem.birimFiyat;
    stock.updateStokMalzeme(*material);
}

AlisFaturasiKalemi TradeQueries::insertAlisFaturasiKalemi(const AlisFaturasiKalemi& kalem)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // As a quote's line: an invoice or a material deleted meanwhile would be named by none.
    SqlTransaction transaction(m_helper.database());
    // Runs inside the transaction opened above, so that a failure in syncCostPrice leaves before
    // the line is committed.
    AlisFaturasiKalemi stored = insertLinked(m_helper, kalem, purchaseLineLinks);
    syncCostPrice(kalem);
    transaction.commit();
    return stored;
}

int TradeQueries::updateAlisFaturasiKalemi(const AlisFaturasiKalemi& kalem)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // A material the line names already passes, even one deleted since: a stored link stays.
    SqlTransaction transaction(m_helper.database());
    const int changed = updateLinked(m_helper, kalem, purchaseLineLinks);
    // If the edit moves the line to another material, only the new one gets the price; the former
    // keeps the costPrice it had.
    syncCostPrice(kalem);
    transaction.commit();
    return changed;
}

void TradeQueries::deleteAlisFaturasiKalemi(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // As with a whole invoice, the material's costPrice stays at what this line may have set.
    m_helper.database().deleteById(kPurchaseLines, id);
}

// ---- Waybills ----

QList<Irsaliye> TradeQueries::getIrsaliyeler()
{
    return m_helper.database().query<Irsaliye>(
        QStringLiteral("SELECT * FROM irsaliyeler ORDER BY date DESC"));
}

Irsaliye TradeQueries::insertIrsaliye(const Irsaliye& irsaliye)
{
    return insertLinked(m_helper, irsaliye, partyLinks<Irsaliye, &Irsaliye::employeeId>);
}

int TradeQueries::updateIrsaliye(const Irsaliye& irsaliye)
{
    return updateLinked(m_helper, irsaliye, partyLinks<Irsaliye, &Irsaliye::employeeId>);
}

Irsaliye TradeQueries::markIrsaliyeFaturalandi(qint64 id, bool faturalandi)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    // Writes the one column only, so the rest of the waybill stays as stored. SQLite has no
    // boolean type, hence 1 and 0.
    db.updateColumns(kWaybills, id, QStringLiteral("faturalandi = ?"), {faturalandi ? 1 : 0});
    // Read back before the commit, so the caller gets the full row as this transaction leaves it.
    const Irsaliye stored = *loadRecord<Irsaliye>(db, id);
    transaction.commit();
    return stored;
}

void TradeQueries::deleteIrsaliye(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(kWaybills, id);
}

// ---- Quick sales ----

QList<Satis> TradeQueries::getSatislar()
{
    return m_helper.database().query<Satis>(
        QStringLiteral("SELECT * FROM satislar ORDER BY ts DESC"));
}

Satis TradeQueries::insertSatis(const Satis& satis, const QList<SatisKalemi>& kalemler)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // Both payment checks come before any write. Dereferencing cashBookId and customerId further
    // down relies on them.
    if (satis.odemeTuru == SatisOdemeTuru::nakit && !satis.cashBookId) {
        throw StateError(QStringLiteral("Nakit satış için bir kasa seçilmeli."));
    }
    if (satis.odemeTuru == SatisOdemeTuru::veresiye && !satis.customerId) {
        throw StateError(QStringLiteral("Veresiye satış için bir müşteri seçilmeli."));
    }
    SqliteDatabase& db = m_helper.database();
    Satis stored = satis;
    // The money links are the sale's own to make.
    stored.cashEntryId.reset();
    stored.cariHareketId.reset();
    {
        LinkedRecords links(db);
        if (satis.odemeTuru == SatisOdemeTuru::nakit) {
            links.require(LinkedRecords::Kind::cashBook, *satis.cashBookId);
        }
        links.requireIfSet(LinkedRecords::Kind::person, satis.customerId);
        for (const SatisKalemi& kalem : kalemler) {
            // Every line of a sale must name a material, unlike a purchase line, where it is
            // optional. All lines are checked before the first insert.
            links.require(LinkedRecords::Kind::material, kalem.malzemeId);
        }
        // The sale goes in without its money links: the lines, the exits and the cash entry or
        // debt all need its id first.
        stored.id = db.insert(kSales, stored.toMap());
        for (const SatisKalemi& kalem : kalemler) {
            SatisKalemi line = kalem;
            line.satisId = *stored.id;
            line.createdAt = Clock::nowMs();
            db.insert(QStringLiteral("satis_kalemleri"), line.toMap());

            // Each line books one exit for its quantity, dated as the sale. Two lines of 2 and 3
            // of the same material give two exits and lower its stock by 5.
            StokHareket exit(kalem.malzemeId, satis.ts, StokHareketTuru::cikis, kalem.miktar,
                             QStringLiteral("Hızlı Satış"));
            // deleteSatis finds the exits by this id, which gives the quantity back to the stock.
            exit.satisId = stored.id;
            db.insert(QStringLiteral("stok_hareketleri"), exit.toMap());
        }
        if (satis.odemeTuru == SatisOdemeTuru::nakit) {
            // The amount is the total passed in. It is not summed from the lines, so the caller
            // has to set it to match them.
            CashEntry income(*satis.cashBookId, satis.totalAmount, true,
                             satis.note.isEmpty() ? QStringLiteral("Hızlı Satış") : satis.note);
            income.ts = satis.ts;
            income.category = CashEntry::kCategorySale;
            income.satisId = stored.id;
            stored.cashEntryId = CashQueries::insertEntryRow(db, income);
        } else {
            // A credit sale puts the total on the customer's account instead of in a cash book, so
            // a sale books one money row, never both.
            CariHareket debt(
                *satis.customerId, CariHareketTuru::borc, satis.totalAmount,
                satis.note.isEmpty() ? QStringLiteral("Hızlı Satış (veresiye)") : satis.note);
            debt.ts = satis.ts;
            debt.satisId = stored.id;
            stored.cariHareketId = db.insert(QStringLiteral("cari_hareketleri"), debt.toMap());
        }
        // Closes the circle between the two rows: sale 50 books cash entry 80, which names sale
        // 50, and the sale then gets cashEntryId 80. The other column is written as null.
        db.updateColumns(kSales, *stored.id, QStringLiteral("cashEntryId = ?, cariHareketId = ?"),
                         {RecordMap::optionalValue(stored.cashEntryId),
                          RecordMap::optionalValue(stored.cariHareketId)});
        links.commit();
    }
    // Placed after the block, so a sale that throws on the way is not logged as completed.
    m_helper.activity().logAfterCommit(QStringLiteral("Hızlı Satış tamamlandı"), [&]() -> QString {
        return TurkishFormat::formatLogAmount(satis.totalAmount);
    });
    return stored;
}

void TradeQueries::deleteSatis(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    std::optional<CashEntry> income;
    std::optional<CariHareket> debt;
    {
        // Together, so that no exit keeps lowering the stock and no money row outlives the sale.
        SqlTransaction transaction(db);
        // Read first, because the sale row holds the ids of the money rows to remove.
        const auto sale =
            db.queryOne<Satis>(QStringLiteral("SELECT * FROM satislar WHERE id = ? LIMIT 1"), {id});
        if (sale) {
            // Only the rows the sale itself booked go with it: a link that names an entry or a
            // movement of something else is never followed.
            const auto booked = [&db, id](const char* table, qint64 rowId) {
                // Both ids must match. When sale 4 names cash entry 15 but that entry's satisId is
                // 9, no row is found and the entry stays. The table name is put into the text
                // because SQL cannot bind one; the callers pass literals.
                return db
                    .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id = ? AND satisId = ?")
                                .arg(QLatin1String(table)),
                            {rowId, id})
                    .isValid();
            };
            if (sale->cashEntryId && booked("cash_entries", *sale->cashEntryId)) {
                income = m_helper.cash().deleteCashRows(transaction, *sale->cashEntryId, false);
            }
            if (sale->cariHareketId && booked("cari_hareketleri", *sale->cariHareketId)) {
                debt = m_helper.cari().deleteCariRow(transaction, *sale->cariHareketId);
            }
            // Exits and lines are found by their own satisId, since the sale row keeps no list of
            // them.
            db.execute(QStringLiteral("DELETE FROM stok_hareketleri WHERE satisId = ?"), {id});
            db.execute(QStringLiteral("DELETE FROM satis_kalemleri WHERE satisId = ?"), {id});
        }
        db.deleteById(kSales, id);
        transaction.commit();
    }
    // The two deletions are logged only now, after the commit. A money row that was not removed
    // leaves its optional empty and gets no log entry.
    if (income) {
        m_helper.cash().logCashDeleted(*income);
    }
    if (debt) {
        m_helper.cari().logCariDeleted(*debt);
    }
}
