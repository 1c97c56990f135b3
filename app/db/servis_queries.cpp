/*
 * Reads and writes service requests with their parts, checklist templates, customers' equipment,
 * and vehicles with their maintenance rows. Writes either go through insertLinked() and
 * updateLinked(), with a function that names the records a row points to, or open a
 * DataChangeHub::Scope themselves. A request can be offered at a price and decided on through
 * changeGuarded(), and closed by tamamlaServisTalebi(), which turns its parts and labour into
 * stock exits and one cash entry or customer debt. These steps put the expected state into the
 * UPDATE's own WHERE, so a request that has moved on is not overwritten.
 */
#include "db/servis_queries.h"

#include <QSet>

#include "db/announced_writes.h"
#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "models/stok_hareket.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/moved_on_error.h"
#include "utils/turkish_format.h"

namespace {

const QString kServiceNote = QStringLiteral("Teknik Servis");

QVariant optionalId(std::optional<qint64> id)
{
    return id ? QVariant(*id) : QVariant();
}

// The customer, the piece and the technician a request names.
void talepLinks(const LinkedRecords& links, const ServisTalebi& talep)
{
    links.require(LinkedRecords::Kind::person, talep.customerId);
    links.requireIfSet(LinkedRecords::Kind::ekipman, talep.ekipmanId);
    links.requireIfSet(LinkedRecords::Kind::person, talep.teknisyenId);
}

// The driver and the project a vehicle is assigned to.
void vehicleLinks(const LinkedRecords& links, const Vehicle& vehicle)
{
    links.requireIfSet(LinkedRecords::Kind::person, vehicle.assignedDriverId);
    links.requireIfSet(LinkedRecords::Kind::project, vehicle.assignedProjectId);
}

}  // namespace

QList<ServisTalebi> ServisQueries::getServisTalepleri()
{
    return m_helper.database().query<ServisTalebi>(
        QStringLiteral("SELECT * FROM servis_talepleri ORDER BY olusturmaTs DESC"));
}

std::optional<ServisTalebi> ServisQueries::getServisTalebi(qint64 id)
{
    return loadRecord<ServisTalebi>(m_helper.database(), id);
}

QList<ServisTalebi> ServisQueries::getServisTalepleriForEkipman(qint64 ekipmanId)
{
    return loadRecords<ServisTalebi>(m_helper.database(),
                                     QStringLiteral("ekipmanId = ? ORDER BY olusturmaTs DESC"),
                                     {ekipmanId});
}

ServisTalebi ServisQueries::insertServisTalebi(ServisTalebi talep)
{
    return insertLinked(m_helper, talep, talepLinks);
}

void ServisQueries::updateServisTalebi(const ServisTalebi& talep)
{
    updateLinked(m_helper, talep, talepLinks);
}

// Closes the request and bills it in one transaction. The total is worked out first from the parts
// and the labour fee; then the request is marked done, each part leaves stock, the total is booked
// as cash income or as the customer's debt, and the new row's id is stored on the request. Yields
// nothing when the request was already closed or billed, and otherwise the request as it was read
// before the change, with the total.
std::optional<ServisQueries::Completion> ServisQueries::tamamlaServisTalebi(
    qint64 id, std::optional<qint64> cashBookId, SatisOdemeTuru odemeTuru, double iscilikUcreti)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    const std::optional<ServisTalebi> talep = getServisTalebi(id);
    if (!talep) {
        throw RecordGoneError();
    }
    // A closed or already billed request is skipped silently, before the cash-book check.
    if (talep->durum == ServisDurumu::tamamlandi || talep->durum == ServisDurumu::iptal ||
        talep->cashEntryId || talep->cariHareketId) {
        return std::nullopt;
    }
    if (odemeTuru == SatisOdemeTuru::nakit && !cashBookId) {
        throw StateError(QStringLiteral("Nakit tahsilat için bir kasa seçilmeli."));
    }
    const QList<ServisParcaKullanimi> parts = getServisParcaKullanimlari(id);
    const double total = ServisParcaKullanimi::completionTotal(parts, iscilikUcreti);
    const qint64 completedAt = Clock::nowMs();
    const QString note = kServiceNote + QStringLiteral(" #") + QString::number(id);
    {
        // The writes down to commit() belong together; an exception on the way leaves the block
        // without committing.
        LinkedRecords links(db);
        // Only the record that takes the money has to exist: the cash book, or the customer who
        // will owe it.
        if (odemeTuru == SatisOdemeTuru::nakit) {
            links.require(LinkedRecords::Kind::cashBook, *cashBookId);
        } else {
            links.require(LinkedRecords::Kind::person, talep->customerId);
        }
        // Guarded again: a completion that ran in between leaves nothing for this one to do.
        const int changed = db.execute(
            QStringLiteral("UPDATE servis_talepleri SET durum = ? WHERE id = ? AND durum != ? "
                           "AND durum != ? AND cashEntryId IS NULL AND cariHareketId IS NULL"),
            {int(ServisDurumu::tamamlandi), id, int(ServisDurumu::tamamlandi),
             int(ServisDurumu::iptal)});
        // A request cancelled or deleted since the first read also matches no row, so even a
        // deletion ends quietly here and not in RecordGoneError.
        if (changed == 0) {
            return std::nullopt;
        }
        // One exit for each part row, even when two rows name the same material; a request without
        // parts writes none.
        for (const ServisParcaKullanimi& part : parts) {
            StokHareket exit(part.malzemeId, completedAt, StokHareketTuru::cikis, part.miktar,
                             kServiceNote);
            exit.servisTalebiId = id;
            insertRecord(db, exit);
        }
        // Exactly one of the two gets a value, and the other is stored empty.
        std::optional<qint64> cashEntryId;
        std::optional<qint64> cariHareketId;
        if (odemeTuru == SatisOdemeTuru::nakit) {
            CashEntry income(*cashBookId, total, true, note);
            income.ts = completedAt;
            income.category = CashEntry::kCategoryService;
            income.servisTalebiId = id;
            cashEntryId = CashQueries::insertEntryRow(db, income);
        } else {
            CariHareket debt(talep->customerId, CariHareketTuru::borc, total, note);
            debt.ts = completedAt;
            debt.servisTalebiId = id;
            cariHareketId = insertRecord(db, debt);
        }
        // Written last because the two ids exist only after the inserts. One of them is now set,
        // and the guard above tests for that, so the request cannot be billed again here even if
        // its status were set back.
        db.updateColumns(ServisTalebi::fields().table(), id,
                         QStringLiteral("tamamlanmaTs = ?, iscilikUcreti = ?, odemeTuru = ?, "
                                        "cashBookId = ?, cashEntryId = ?, cariHareketId = ?"),
                         {completedAt, iscilikUcreti, int(odemeTuru), optionalId(cashBookId),
                          optionalId(cashEntryId), optionalId(cariHareketId)});
        links.commit();
    }
    // Logged only once the block above has committed, so a failed completion leaves no entry.
    m_helper.activity().logAfterCommit(QStringLiteral("Teknik Servis tamamlandı"),
                                       [&] { return TurkishFormat::formatLogAmount(total); });
    return Completion{*talep, total};
}

// Runs one UPDATE whose WHERE holds both the id and the state the step needs, so no other write
// can come between test and change. `id` must be the one that `args` binds, as it is used to find
// out why no row matched. SQLite counts matched rows, so writing values equal to the stored ones
// still succeeds.
void ServisQueries::changeGuarded(qint64 id, const QString& sql, const QVariantList& args)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    if (m_helper.database().execute(sql, args) > 0) {
        return;
    }
    // Nothing changed: the request is gone, or its state no longer allows the step.
    if (!getServisTalebi(id)) {
        throw RecordGoneError();
    }
    throw MovedOnError();
}

// Sets the price and puts the approval to waiting, only while the request is in beklemede. The
// approval itself is not tested: a new offer may replace an open or accepted one and calls for a
// fresh decision. After a rejection the request is iptal, and this throws MovedOnError.
void ServisQueries::servisTeklifGonder(qint64 id, double tutar)
{
    changeGuarded(id,
                  QStringLiteral("UPDATE servis_talepleri SET teklifTutari = ?, onayDurumu = ? "
                                 "WHERE id = ? AND durum = ?"),
                  {tutar, int(ServisOnayDurumu::bekliyor), id, int(ServisDurumu::beklemede)});
}

// Only a waiting offer can be decided, and either answer ends the waiting, so a second decision
// throws MovedOnError.
void ServisQueries::servisTeklifKarari(qint64 id, bool accepted)
{
    // Placeholders bind by position and WHERE comes after SET, so these two values are appended to
    // the new ones: accepting binds onaylandi, id, bekliyor.
    const QVariantList guard{id, int(ServisOnayDurumu::bekliyor)};
    if (accepted) {
        changeGuarded(id,
                      QStringLiteral("UPDATE servis_talepleri SET onayDurumu = ? "
                                     "WHERE id = ? AND onayDurumu = ?"),
                      QVariantList{int(ServisOnayDurumu::onaylandi)} + guard);
    } else {
        // A rejection also cancels the request, and tamamlaServisTalebi() will then skip it;
        // acceptance leaves durum alone.
        changeGuarded(
            id,
            QStringLiteral("UPDATE servis_talepleri SET onayDurumu = ?, durum = ? "
                           "WHERE id = ? AND onayDurumu = ?"),
            QVariantList{int(ServisOnayDurumu::reddedildi), int(ServisDurumu::iptal)} + guard);
    }
}

QList<ServisParcaKullanimi> ServisQueries::getServisParcaKullanimlari(qint64 servisTalebiId)
{
    return loadRecords<ServisParcaKullanimi>(m_helper.database(),
                                             QStringLiteral("servisTalebiId = ? ORDER BY id ASC"),
                                             {servisTalebiId});
}

QList<ServisParcaKullanimi> ServisQueries::getAllServisParcaKullanimlari()
{
    return loadRecords<ServisParcaKullanimi>(m_helper.database());
}

ServisParcaKullanimi ServisQueries::insertServisParcaKullanimi(ServisParcaKullanimi part)
{
    // A part of a material that is not there is kept at the price it was given; its request
    // must be there.
    return insertLinked(
        m_helper, part,
        naming(LinkedRecords::Kind::serviceRequest, &ServisParcaKullanimi::servisTalebiId));
}

void ServisQueries::deleteServisParcaKullanimi(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    deleteRecord<ServisParcaKullanimi>(m_helper.database(), id);
}

// TURKCE is not one of SQLite's built-in collations, so it has to be registered on the connection
// before this query.
QList<ServisChecklistSablonu> ServisQueries::getServisChecklistSablonlari()
{
    return m_helper.database().query<ServisChecklistSablonu>(
        QStringLiteral("SELECT * FROM servis_checklist_sablonlari ORDER BY ad COLLATE TURKCE ASC"));
}

ServisChecklistSablonu ServisQueries::insertServisChecklistSablonu(ServisChecklistSablonu sablon)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    sablon.id = insertRecord(m_helper.database(), sablon);
    return sablon;
}

// Overwrites every field of the stored row, so the caller has to pass a complete record.
void ServisQueries::updateServisChecklistSablonu(const ServisChecklistSablonu& sablon)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    updateRecord(m_helper.database(), sablon);
}

void ServisQueries::deleteServisChecklistSablonu(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    deleteRecord<ServisChecklistSablonu>(m_helper.database(), id);
}

// Adds the starters whose name is not stored yet: with A and B stored, starters B and C add only
// C. A stored template of the same name keeps its own items. A starter that was renamed or deleted
// comes back on the next call.
void ServisQueries::seedChecklistTemplates(const QList<ServisChecklistSablonu>& starters)
{
    if (starters.isEmpty()) {
        return;
    }
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    // Holds the stored names only and is not extended below, so the list of starters must not
    // repeat a name.
    QSet<QString> names;
    for (const ServisChecklistSablonu& stored : getServisChecklistSablonlari()) {
        names.insert(stored.ad);
    }
    for (const ServisChecklistSablonu& starter : starters) {
        if (!names.contains(starter.ad)) {
            ServisChecklistSablonu sablon(starter.ad, starter.maddeler);
            insertRecord(db, sablon);
        }
    }
    transaction.commit();
}

QList<Ekipman> ServisQueries::getAllEkipmanlar()
{
    return m_helper.database().query<Ekipman>(
        QStringLiteral("SELECT * FROM ekipmanlar ORDER BY name COLLATE TURKCE ASC"));
}

QList<Ekipman> ServisQueries::getEkipmanlarForCustomer(qint64 customerId)
{
    return loadRecords<Ekipman>(m_helper.database(),
                                QStringLiteral("customerId = ? ORDER BY name COLLATE TURKCE ASC"),
                                {customerId});
}

// Only employees who are the customer of some equipment are read; an owner id without an employees
// row is missing from the result.
QHash<qint64, QString> ServisQueries::getEkipmanOwnerNames()
{
    // A rowid and a TEXT NOT NULL, read by position.
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT id, fullName FROM employees "
                       "WHERE id IN (SELECT customerId FROM ekipmanlar)"));
    QHash<qint64, QString> names;
    while (statement.step()) {
        names.insert(statement.columnInt(0), statement.columnText(1));
    }
    return names;
}

std::optional<Ekipman> ServisQueries::getEkipman(qint64 id)
{
    return loadRecord<Ekipman>(m_helper.database(), id);
}

Ekipman ServisQueries::insertEkipman(Ekipman ekipman)
{
    return insertLinked(m_helper, ekipman,
                        naming(LinkedRecords::Kind::person, &Ekipman::customerId));
}

void ServisQueries::updateEkipman(const Ekipman& ekipman)
{
    updateLinked(m_helper, ekipman, naming(LinkedRecords::Kind::person, &Ekipman::customerId));
}

void ServisQueries::deleteEkipman(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    deleteRecord<Ekipman>(m_helper.database(), id);
}

QList<Vehicle> ServisQueries::getVehicles()
{
    return m_helper.database().query<Vehicle>(
        QStringLiteral("SELECT * FROM vehicles ORDER BY type ASC, name COLLATE TURKCE ASC"));
}

std::optional<Vehicle> ServisQueries::getVehicle(qint64 id)
{
    return loadRecord<Vehicle>(m_helper.database(), id);
}

Vehicle ServisQueries::insertVehicle(Vehicle vehicle)
{
    return insertLinked(m_helper, vehicle, vehicleLinks);
}

int ServisQueries::updateVehicle(const Vehicle& vehicle)
{
    return updateLinked(m_helper, vehicle, vehicleLinks);
}

// The maintenance rows go first, in the same transaction. If the vehicle itself is gone,
// deleteRecord() throws before commit() and their removal is undone.
void ServisQueries::deleteVehicle(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM arac_bakimlari WHERE vehicleId = ?"), {id});
    deleteRecord<Vehicle>(db, id);
    transaction.commit();
}

// Rows of the same date come latest added first, by id.
QList<AracBakim> ServisQueries::getAracBakimlari(qint64 vehicleId)
{
    return loadRecords<AracBakim>(m_helper.database(),
                                  QStringLiteral("vehicleId = ? ORDER BY date DESC, id DESC"),
                                  {vehicleId});
}

AracBakim ServisQueries::insertAracBakim(AracBakim bakim)
{
    return insertLinked(m_helper, bakim,
                        naming(LinkedRecords::Kind::vehicle, &AracBakim::vehicleId));
}

void ServisQueries::deleteAracBakim(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    deleteRecord<AracBakim>(m_helper.database(), id);
}
