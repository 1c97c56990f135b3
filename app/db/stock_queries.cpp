/*
 * Reads and writes stock materials and their movements through the helper's database. No method
 * here writes the kept balances: inserting or deleting a movement fires the triggers, which adjust
 * them in the same transaction. Balance reads take the kept rows as they are, but a comparison
 * with a critical level switches to a fresh sum when the two are nearly equal, so that rounding
 * does not decide the outcome. The direct writes open a change scope before they touch the
 * database.
 */
#include "db/stock_queries.h"

#include "db/announced_writes.h"
#include "db/database_helper.h"
#include "db/stock_balances.h"
#include "utils/turkish_text.h"

namespace {

const QString kMaterials = QStringLiteral("stok_malzemeleri");
const QString kMovements = QStringLiteral("stok_hareketleri");

}  // namespace

QList<StokMalzeme> StockQueries::getStokMalzemeleri()
{
    // In the Turkish alphabet's order, sorted here: over a hundred thousand materials, SQLite's
    // sort through a collation costs more than the whole read.
    QList<StokMalzeme> materials = m_helper.database().query<StokMalzeme>(
        QStringLiteral("SELECT * FROM stok_malzemeleri ORDER BY id"));
    TurkishText::sortBy(materials, &StokMalzeme::name);
    return materials;
}

std::optional<StokMalzeme> StockQueries::getStokMalzeme(qint64 id)
{
    return m_helper.database().queryOne<StokMalzeme>(
        QStringLiteral("SELECT * FROM stok_malzemeleri WHERE id = ? LIMIT 1"), {id});
}

std::optional<StokMalzeme> StockQueries::getStokMalzemeByBarkod(const QString& code)
{
    const QString trimmed = code.trimmed();
    // A blank code finds nothing, even if materials are stored with an empty barkod. Only the
    // argument is trimmed; the stored value has to match it exactly.
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return m_helper.database().queryOne<StokMalzeme>(
        QStringLiteral("SELECT * FROM stok_malzemeleri WHERE barkod = ? LIMIT 1"), {trimmed});
}

StokMalzeme StockQueries::insertStokMalzeme(const StokMalzeme& malzeme)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    StokMalzeme stored = malzeme;
    // The insert leaves out whatever id the argument carries; the returned copy holds the one
    // SQLite assigned.
    stored.id = m_helper.database().insert(kMaterials, malzeme.toMap());
    return stored;
}

// Fails with RecordGoneError when no row has the material's id, so a normal return is 1.
int StockQueries::updateStokMalzeme(const StokMalzeme& malzeme)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().update(kMaterials, malzeme.toMap());
}

void StockQueries::deleteStokMalzeme(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // Together, so that no movement outlives its material and keeps counting in the balances.
    SqliteDatabase& db = m_helper.database();
    // Declared after the scope, so it is destroyed first: the commit or rollback is over before
    // the scope ends. The material goes first, as a missing one throws there and the rollback
    // leaves its movements alone. The movements go through execute, because having none is no
    // error.
    SqlTransaction transaction(db);
    db.deleteById(kMaterials, id);
    db.execute(QStringLiteral("DELETE FROM stok_hareketleri WHERE malzemeId = ?"), {id});
    transaction.commit();
}

QList<StokHareket> StockQueries::getStokHareketleri(qint64 malzemeId)
{
    return m_helper.database().query<StokHareket>(
        QStringLiteral("SELECT * FROM stok_hareketleri WHERE malzemeId = ? ORDER BY ts DESC"),
        {malzemeId});
}

QList<StokHareket> StockQueries::getStokHareketleriByProject(qint64 projectId)
{
    return m_helper.database().query<StokHareket>(
        QStringLiteral("SELECT * FROM stok_hareketleri WHERE projectId = ? ORDER BY ts DESC"),
        {projectId});
}

void StockQueries::forEachHareketForValuation(const std::function<void(const StokHareket&)>& visit)
{
    // One object serves all rows, so a visitor must copy what it wants to keep. Each selected
    // field is assigned on every row, unitCost included, or a null cost would show the previous
    // row's value. Fields outside the SELECT keep their defaults, and the rows come in no promised
    // order.
    StokHareket movement;
    m_helper.database().forEachRow(
        QStringLiteral("SELECT id, malzemeId, ts, tur, miktar, unitCost FROM stok_hareketleri"), {},
        [&](const MapReader& row) {
            movement.id = row.optInt("id");
            movement.malzemeId = row.integer("malzemeId");
            movement.ts = row.integer("ts");
            movement.tur = row.enumeration<StokHareketTuru>("tur", kStokHareketTuruCount);
            movement.miktar = row.real("miktar");
            movement.unitCost = row.optReal("unitCost");
            visit(movement);
        });
}

StokHareket StockQueries::insertStokHareket(const StokHareket& hareket)
{
    // The material link is required in every case, the project link only when the movement names a
    // project.
    return insertLinked(m_helper, hareket,
                        [](const LinkedRecords& links, const StokHareket& hareket) {
                            links.require(LinkedRecords::Kind::material, hareket.malzemeId);
                            links.requireIfSet(LinkedRecords::Kind::project, hareket.projectId);
                        });
}

// The delete trigger takes the quantity back out of the balance. An id without a row fails with
// RecordGoneError.
void StockQueries::deleteStokHareket(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(kMovements, id);
}

// A material without movements has no kept row and so no entry here; a caller must read a missing
// key as zero.
QMap<qint64, double> StockQueries::stokBakiyeleri()
{
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT malzemeId, bakiye FROM stok_bakiyeleri"));
    QMap<qint64, double> balances;
    while (statement.step()) {
        balances.insert(statement.columnInt(0), statement.columnReal(1));
    }
    return balances;
}

namespace {

// A material's quantity on hand for a comparison with its critical level: the kept balance,
// or a fresh sum of its movements when the two are close enough for the last bits to matter.
// Over the materials `m` with the kept row `b` joined.
QString onHandAtLevel()
{
    // With level 5 and a kept 4.9999999999, the gap is within 0.000005, so the movements are
    // summed again; if they give exactly 5, the material is not below its level. COALESCE turns
    // the missing row of a material without movements into 0.
    return QStringLiteral("CASE WHEN ") +
           StockBalances::nearLevel(QStringLiteral("COALESCE(b.bakiye, 0)"),
                                    QStringLiteral("m.criticalLevel")) +
           QStringLiteral(" THEN ") + StockBalances::freshSum(QStringLiteral("m.id")) +
           QStringLiteral(" ELSE COALESCE(b.bakiye, 0) END");
}

}  // namespace

QHash<qint64, StockQueries::MovementStamp> StockQueries::movementStamps()
{
    // The LEFT JOIN keeps balances whose material row is missing: their criticalLevel is null, the
    // CASE condition is not true, and the kept balance is used. The same holds for a level of 0,
    // so the fresh sum is paid for only near a positive level.
    static const QString sql =
        QStringLiteral(
            "SELECT b.malzemeId, b.movementCount, b.stamp, CASE WHEN m.criticalLevel > 0 "
            "AND ") +
        StockBalances::nearLevel(QStringLiteral("b.bakiye"), QStringLiteral("m.criticalLevel")) +
        QStringLiteral(" THEN ") + StockBalances::freshSum(QStringLiteral("b.malzemeId")) +
        QStringLiteral(
            " ELSE b.bakiye END FROM stok_bakiyeleri b "
            "LEFT JOIN stok_malzemeleri m ON m.id = b.malzemeId");
    SqlStatement statement = m_helper.database().prepare(sql);
    QHash<qint64, MovementStamp> stamps;
    while (statement.step()) {
        MovementStamp stamp;
        stamp.count = statement.columnInt(1);
        stamp.stamp = statement.columnInt(2);
        stamp.balance = statement.columnReal(3);
        stamps.insert(statement.columnInt(0), stamp);
    }
    return stamps;
}

// Strictly below: a material exactly at its level is not counted. A level of 0 or less means the
// material is left out, while one with a positive level and no movements counts, since its balance
// is 0.
int StockQueries::countBelowCriticalLevel()
{
    static const QString sql =
        QStringLiteral(
            "SELECT COUNT(*) FROM stok_malzemeleri m LEFT JOIN stok_bakiyeleri b ON "
            "b.malzemeId = m.id WHERE m.criticalLevel > 0 AND (") +
        onHandAtLevel() + QStringLiteral(") < m.criticalLevel");
    return m_helper.database().scalar(sql).toInt();
}

QList<StockQueries::MaterialOnHand> StockQueries::getBelowCriticalLevel()
{
    // The rule of countBelowCriticalLevel. Materialised, so that a fresh sum is not made a
    // second time for the condition.
    static const QString sql =
        QStringLiteral("WITH levelled AS MATERIALIZED (SELECT m.*, ") + onHandAtLevel() +
        QStringLiteral(
            " AS onHand FROM stok_malzemeleri m LEFT JOIN stok_bakiyeleri b ON "
            "b.malzemeId = m.id WHERE m.criticalLevel > 0) "
            "SELECT * FROM levelled WHERE onHand < criticalLevel ORDER BY name COLLATE TURKCE ASC");
    QList<MaterialOnHand> materials;
    m_helper.database().forEachRow(sql, {}, [&materials](const MapReader& row) {
        materials.append({StokMalzeme::fromMap(row), row.real("onHand")});
    });
    return materials;
}

// Materials without a positive level are absent, the same condition that countBelowCriticalLevel
// applies.
QHash<qint64, double> StockQueries::criticalLevels()
{
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT id, criticalLevel FROM stok_malzemeleri WHERE criticalLevel > 0"));
    QHash<qint64, double> levels;
    while (statement.step()) {
        levels.insert(statement.columnInt(0), statement.columnReal(1));
    }
    return levels;
}

double StockQueries::getPlanlananMiktarDigerProjelerde(qint64 malzemeId,
                                                       std::optional<qint64> excludeProjectId)
{
    // Live projects are the statuses aktif (0) and beklemede (1).
    QString sql = QStringLiteral(
        "SELECT SUM(k.miktar) as toplam FROM proje_butce_kalemleri k "
        "INNER JOIN projects p ON p.id = k.projectId "
        "WHERE k.stokMalzemeId = ? AND p.status IN (?, ?)");
    QVariantList args{malzemeId, 0, 1};
    if (excludeProjectId) {
        sql += QStringLiteral(" AND k.projectId != ?");
        // Appended last, because arguments are bound by position and this placeholder ends the
        // statement.
        args.append(*excludeProjectId);
    }
    const QVariant total = m_helper.database().scalar(sql, args);
    // SUM over no rows is null, which here means that nothing is planned. With 10 planned in live
    // project 1 and 5 in live project 2, excluding project 2 yields 10.
    return total.isNull() ? 0.0 : total.toDouble();
}
