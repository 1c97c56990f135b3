/*
 * Keeps projects and what hangs off them: budget lines, unit-price items, progress payments with
 * their surveys, and the templates projects are filled from. Simple inserts and updates pair a
 * record with one of the link checks at the top, so that both name the same links. Deletes of a
 * parent remove or unlink its dependents in one transaction. Where a parent and its children are
 * stored together, the parent goes first because the children need its id, and the commit comes
 * last.
 */
#include "db/project_queries.h"

#include "db/announced_writes.h"

namespace {

// The ids of one column query, in row order.
QList<qint64> idsOf(SqliteDatabase& db, const QString& sql, qint64 arg)
{
    // The query must return its key under the name id; the single placeholder takes arg.
    QList<qint64> ids;
    for (const RecordMap& row : db.rows(sql, {arg})) {
        ids.append(row.value(QStringLiteral("id")).toLongLong());
    }
    return ids;
}

// The persons a project names.
void projectPersons(const LinkedRecords& links, const Project& project)
{
    // Three places in a project can name a person. Each is optional, and an empty one passes.
    for (const std::optional<qint64>& person :
         {project.customerId, project.managerId, project.sefId}) {
        links.requireIfSet(LinkedRecords::Kind::person, person);
    }
}

// The project a row of that project names.
template <class R>
auto inProject()
{
    // Works for a record type with a projectId member; the template argument must be given by
    // hand, as nothing in the call reveals it.
    return naming(LinkedRecords::Kind::project, &R::projectId);
}

// The project and the stock material, if any, of a budget line.
void budgetLineLinks(const LinkedRecords& links, const ProjeButceKalemi& line)
{
    links.require(LinkedRecords::Kind::project, line.projectId);
    links.requireIfSet(LinkedRecords::Kind::material, line.stokMalzemeId);
}

// The template a template line is under, and the material it names if any.
void templateLineLinks(const LinkedRecords& links, const ProjeSablonKalemi& line)
{
    links.require(LinkedRecords::Kind::projectTemplate, line.sablonId);
    links.requireIfSet(LinkedRecords::Kind::material, line.stokMalzemeId);
}

const auto templatePozLinks =
    naming(LinkedRecords::Kind::projectTemplate, &ProjeSablonPozKalemi::sablonId);

// The unit-price items a survey measures.
void requireSurveyed(const LinkedRecords& links, const QList<MetrajGirisi>& entries)
{
    for (const MetrajGirisi& entry : entries) {
        links.require(LinkedRecords::Kind::pozKalemi, entry.pozKalemiId);
    }
}

}  // namespace

// Runs the dependent statements in the order given, then deletes the row itself, in one
// transaction. Each statement must have exactly one placeholder, since the same id is bound to it.
// A statement may also unlink rather than delete, as deleteHakedis does for invoices.
void ProjectQueries::deleteWithDependents(const QString& table,
                                          std::initializer_list<const char*> dependents, qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    for (const char* statement : dependents) {
        db.execute(QString::fromLatin1(statement), {id});
    }
    db.deleteById(table, id);
    transaction.commit();
}

// ---- Projects ----

QList<Project> ProjectQueries::getProjects()
{
    return m_helper.database().query<Project>(
        QStringLiteral("SELECT * FROM projects ORDER BY status ASC, name COLLATE TURKCE ASC"));
}

std::optional<Project> ProjectQueries::getProject(qint64 id)
{
    return loadRecord<Project>(m_helper.database(), id);
}

Project ProjectQueries::insertProject(const Project& project)
{
    return insertLinked(m_helper, project, projectPersons);
}

int ProjectQueries::updateProject(const Project& project)
{
    return updateLinked(m_helper, project, projectPersons);
}

void ProjectQueries::deleteProject(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    // Read before any delete: once the faturalar rows are gone, nothing here could tell which
    // invoices belonged to the project, and their movements are released by id further down.
    const QList<qint64> faturaIds =
        idsOf(db, QStringLiteral("SELECT id FROM faturalar WHERE projectId = ?"), id);
    const QList<qint64> hakedisIds =
        idsOf(db, QStringLiteral("SELECT id FROM hakedisler WHERE projectId = ?"), id);
    db.deleteById(Project::fields().table(), id);
    db.execute(QStringLiteral("DELETE FROM poz_kalemleri WHERE projectId = ?"), {id});
    db.execute(QStringLiteral("DELETE FROM proje_butce_kalemleri WHERE projectId = ?"), {id});
    // Surveys are reached through their progress payment, so they go one payment at a time, before
    // the payments themselves.
    for (qint64 hakedisId : hakedisIds) {
        db.execute(QStringLiteral("DELETE FROM metraj_girisleri WHERE hakedisId = ?"), {hakedisId});
    }
    db.execute(QStringLiteral("DELETE FROM hakedisler WHERE projectId = ?"), {id});
    db.execute(QStringLiteral("DELETE FROM faturalar WHERE projectId = ?"), {id});
    for (qint64 faturaId : faturaIds) {
        // Handed the open transaction, so that releasing the movements stands or falls with the
        // delete of the project.
        m_helper.trade().releaseFaturaMovements(transaction, faturaId);
    }
    // What other areas recorded on the project stays, without it; a quote made into it may be
    // converted again.
    for (const char* table :
         {"site_reports", "cash_entries", "cari_hareketleri", "stok_hareketleri", "teklifler"}) {
        // These tables all call the column projectId, so only the table name varies; teklifler for
        // example gives UPDATE teklifler SET projectId = NULL WHERE projectId = ?.
        db.execute(QStringLiteral("UPDATE %1 SET projectId = NULL WHERE projectId = ?")
                       .arg(QLatin1StringView(table)),
                   {id});
    }
    transaction.commit();
}

// ---- Budget lines ----

QList<ProjeButceKalemi> ProjectQueries::getProjeButceKalemleriByProject(qint64 projectId)
{
    return loadRecords<ProjeButceKalemi>(
        m_helper.database(), QStringLiteral("projectId = ? ORDER BY id ASC"), {projectId});
}

ProjeButceKalemi ProjectQueries::insertProjeButceKalemi(const ProjeButceKalemi& kalem)
{
    return insertLinked(m_helper, kalem, budgetLineLinks);
}

int ProjectQueries::updateProjeButceKalemi(const ProjeButceKalemi& kalem)
{
    return updateLinked(m_helper, kalem, budgetLineLinks);
}

void ProjectQueries::deleteProjeButceKalemi(qint64 id)
{
    deleteOne<ProjeButceKalemi>(m_helper, id);
}

// ---- Unit-price items ----

QList<PozKalemi> ProjectQueries::getPozKalemleriByProject(qint64 projectId)
{
    // Items sort by sira, and id settles ties: two items with sira 3 come in the order of their
    // ids.
    return loadRecords<PozKalemi>(m_helper.database(),
                                  QStringLiteral("projectId = ? ORDER BY sira ASC, id ASC"),
                                  {projectId});
}

PozKalemi ProjectQueries::insertPozKalemi(const PozKalemi& kalem)
{
    return insertLinked(m_helper, kalem, inProject<PozKalemi>());
}

int ProjectQueries::updatePozKalemi(const PozKalemi& kalem)
{
    return updateLinked(m_helper, kalem, inProject<PozKalemi>());
}

void ProjectQueries::deletePozKalemi(qint64 id)
{
    deleteWithDependents(PozKalemi::fields().table(),
                         {"DELETE FROM metraj_girisleri WHERE pozKalemiId = ?"}, id);
}

// ---- Progress payments and surveys ----

QList<Hakedis> ProjectQueries::getHakedislerByProject(qint64 projectId)
{
    return loadRecords<Hakedis>(m_helper.database(),
                                QStringLiteral("projectId = ? ORDER BY date ASC, id ASC"),
                                {projectId});
}

// One entry per project that has a progress payment. A project without one is absent, not stored
// as 0, so a caller should test for the key.
QHash<qint64, qint64> ProjectQueries::latestHakedisDates()
{
    QHash<qint64, qint64> latest;
    m_helper.database().forEachRow(
        QStringLiteral("SELECT projectId, MAX(date) AS latest FROM hakedisler GROUP BY projectId"),
        {}, [&latest](const MapReader& row) {
            latest.insert(row.integer("projectId"), row.integer("latest"));
        });
    return latest;
}

Hakedis ProjectQueries::insertHakedis(const Hakedis& hakedis)
{
    return insertLinked(m_helper, hakedis, inProject<Hakedis>());
}

void ProjectQueries::deleteHakedis(qint64 id)
{
    // The surveys of the payment are deleted, but an invoice that names it stays and only loses
    // the link.
    deleteWithDependents(Hakedis::fields().table(),
                         {"DELETE FROM metraj_girisleri WHERE hakedisId = ?",
                          "UPDATE faturalar SET hakedisId = NULL WHERE hakedisId = ?"},
                         id);
}

// Takes two reads: the ids of the project's payments, then the survey rows of any of those ids.
// The rows come in no set order.
QList<MetrajGirisi> ProjectQueries::getMetrajGirisleriByProject(qint64 projectId)
{
    QVariantList ids;
    for (const Hakedis& hakedis : getHakedislerByProject(projectId)) {
        if (hakedis.id) {
            ids.append(*hakedis.id);
        }
    }
    // Without payments there is nothing to look up, and the placeholder list would be empty.
    if (ids.isEmpty()) {
        return {};
    }
    // One question mark per id: three ids give hakedisId IN (?,?,?), and the ids are bound in the
    // same number.
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), ids.size());
    return loadRecords<MetrajGirisi>(
        m_helper.database(),
        QStringLiteral("hakedisId IN (") + placeholders.join(QLatin1Char(',')) + QLatin1Char(')'),
        ids);
}

// Swaps the whole survey of a payment: checks, delete, insert, commit. The checks stand before the
// delete, and a failure later leaves the old rows in force because the commit is not reached. An
// empty list clears the survey.
void ProjectQueries::replaceMetrajGirisleri(qint64 hakedisId, const QList<MetrajGirisi>& entries)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    LinkedRecords links(db);
    links.require(LinkedRecords::Kind::hakedis, hakedisId);
    requireSurveyed(links, entries);
    db.execute(QStringLiteral("DELETE FROM metraj_girisleri WHERE hakedisId = ?"), {hakedisId});
    for (const MetrajGirisi& entry : entries) {
        // Stored as it stands: hakedisId is not set here, so the caller must have filled it in
        // with the same payment, unlike insertHakedisWithMetraj below.
        insertRecord(db, entry);
    }
    links.commit();
}

Hakedis ProjectQueries::insertHakedisWithMetraj(const Hakedis& hakedis,
                                                const QList<MetrajGirisi>& entries)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    LinkedRecords links(db);
    links.require(LinkedRecords::Kind::project, hakedis.projectId);
    requireSurveyed(links, entries);
    Hakedis stored = hakedis;
    stored.id = insertRecord(db, hakedis);
    // Taken by value so the caller's list is left alone. The copy drops any id it came with, to
    // become a new row, and gets the id the payment received just above, which did not exist when
    // the caller built the entries.
    for (MetrajGirisi entry : entries) {
        entry.id.reset();
        entry.hakedisId = *stored.id;
        insertRecord(db, entry);
    }
    links.commit();
    return stored;
}

// ---- Templates ----

QList<ProjeSablonu> ProjectQueries::getProjeSablonlari(std::optional<BusinessType> businessType)
{
    // No type means all templates; otherwise the type is matched by its name, the form in which
    // the column holds it.
    if (!businessType) {
        return m_helper.database().query<ProjeSablonu>(
            QStringLiteral("SELECT * FROM proje_sablonlari ORDER BY ad COLLATE TURKCE ASC"));
    }
    return loadRecords<ProjeSablonu>(
        m_helper.database(), QStringLiteral("businessType = ? ORDER BY ad COLLATE TURKCE ASC"),
        {BusinessTypes::name(*businessType)});
}

ProjeSablonu ProjectQueries::insertProjeSablonu(const ProjeSablonu& sablon)
{
    return insertOne(m_helper, sablon);
}

int ProjectQueries::updateProjeSablonu(const ProjeSablonu& sablon)
{
    return updateOne(m_helper, sablon);
}

void ProjectQueries::deleteProjeSablonu(qint64 id)
{
    // Both kinds of template lines go with the template. Projects filled from it keep their lines,
    // which are copies.
    deleteWithDependents(ProjeSablonu::fields().table(),
                         {"DELETE FROM proje_sablon_kalemleri WHERE sablonId = ?",
                          "DELETE FROM proje_sablon_poz_kalemleri WHERE sablonId = ?"},
                         id);
}

QList<ProjeSablonKalemi> ProjectQueries::getProjeSablonKalemleri(qint64 sablonId)
{
    return loadRecords<ProjeSablonKalemi>(
        m_helper.database(), QStringLiteral("sablonId = ? ORDER BY id ASC"), {sablonId});
}

ProjeSablonKalemi ProjectQueries::insertProjeSablonKalemi(const ProjeSablonKalemi& kalem)
{
    return insertLinked(m_helper, kalem, templateLineLinks);
}

int ProjectQueries::updateProjeSablonKalemi(const ProjeSablonKalemi& kalem)
{
    return updateLinked(m_helper, kalem, templateLineLinks);
}

void ProjectQueries::deleteProjeSablonKalemi(qint64 id)
{
    deleteOne<ProjeSablonKalemi>(m_helper, id);
}

QList<ProjeSablonPozKalemi> ProjectQueries::getProjeSablonPozKalemleri(qint64 sablonId)
{
    return loadRecords<ProjeSablonPozKalemi>(
        m_helper.database(), QStringLiteral("sablonId = ? ORDER BY sira ASC, id ASC"), {sablonId});
}

ProjeSablonPozKalemi ProjectQueries::insertProjeSablonPozKalemi(const ProjeSablonPozKalemi& kalem)
{
    return insertLinked(m_helper, kalem, templatePozLinks);
}

int ProjectQueries::updateProjeSablonPozKalemi(const ProjeSablonPozKalemi& kalem)
{
    return updateLinked(m_helper, kalem, templatePozLinks);
}

void ProjectQueries::deleteProjeSablonPozKalemi(qint64 id)
{
    deleteOne<ProjeSablonPozKalemi>(m_helper, id);
}

// Adds the template's lines to those the project already has, so copying twice doubles them. The
// result counts both kinds: 4 budget lines and 3 unit-price items give 7, and a template without
// lines gives 0.
int ProjectQueries::copySablonToProject(qint64 sablonId, qint64 projectId, qint64 now)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    LinkedRecords links(db);
    links.require(LinkedRecords::Kind::project, projectId);
    // A template deleted meanwhile would copy nothing, without a word.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM proje_sablonlari WHERE id = ?"), {sablonId})
             .isValid()) {
        throw RecordGoneError(QStringLiteral("Şablon bulunamadı; silinmiş olabilir."));
    }
    int added = 0;
    // The getters use the same database object, so they read inside the transaction that found the
    // template.
    for (const ProjeSablonKalemi& line : getProjeSablonKalemleri(sablonId)) {
        ProjeButceKalemi copy(projectId, line.stokMalzemeId, line.description, line.unit,
                              line.miktar, line.birimMaliyet);
        copy.createdAt = now;
        insertRecord(db, copy);
        ++added;
    }
    for (const ProjeSablonPozKalemi& line : getProjeSablonPozKalemleri(sablonId)) {
        PozKalemi copy(projectId, line.sira, line.description, line.unit, line.contractQuantity,
                       line.unitPrice, line.kod);
        copy.createdAt = now;
        insertRecord(db, copy);
        ++added;
    }
    links.commit();
    return added;
}

// Turns project lines into a template. The template goes in first, since its new id is what each
// line copy points to; the project the lines came from is not carried over. A failed line undoes
// the template too, as the commit comes last.
ProjeSablonu ProjectQueries::insertSablonWithLines(const ProjeSablonu& sablon,
                                                   const QList<ProjeButceKalemi>& butceKalemleri,
                                                   const QList<PozKalemi>& pozKalemleri)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    ProjeSablonu stored = sablon;
    stored.id = insertRecord(db, sablon);
    for (const ProjeButceKalemi& line : butceKalemleri) {
        ProjeSablonKalemi copy(*stored.id, line.stokMalzemeId, line.description, line.unit,
                               line.miktar, line.birimMaliyet);
        // The lines share the template's createdAt, whatever their sources held.
        copy.createdAt = sablon.createdAt;
        insertRecord(db, copy);
    }
    for (const PozKalemi& item : pozKalemleri) {
        ProjeSablonPozKalemi copy;
        copy.sablonId = *stored.id;
        copy.sira = item.sira;
        copy.kod = item.kod;
        copy.description = item.description;
        copy.unit = item.unit;
        copy.contractQuantity = item.contractQuantity;
        copy.unitPrice = item.unitPrice;
        copy.createdAt = sablon.createdAt;
        insertRecord(db, copy);
    }
    transaction.commit();
    return stored;
}
