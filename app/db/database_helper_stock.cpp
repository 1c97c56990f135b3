/*
 * Keeps materials and their stock movements, and derives quantities from them. These methods write
 * no balance: inserting or deleting a movement changes what stokBakiyeleri sums up the next time
 * it is called. Planned use is a separate figure, summed from project budget lines and not
 * subtracted from the balance here.
 */
#include "db/database_helper.h"

namespace {

// insert, update and deleteById take these names, while the SQL texts below spell the tables out,
// so a renamed table must be changed in both places.
const QString kMaterials = QStringLiteral("stok_malzemeleri");
const QString kMovements = QStringLiteral("stok_hareketleri");

}  // namespace

QList<StokMalzeme> DatabaseHelper::getStokMalzemeleri()
{
    return database().query<StokMalzeme>(
        QStringLiteral("SELECT * FROM stok_malzemeleri ORDER BY name ASC"));
}

std::optional<StokMalzeme> DatabaseHelper::getStokMalzeme(qint64 id)
{
    return database().queryOne<StokMalzeme>(
        QStringLiteral("SELECT * FROM stok_malzemeleri WHERE id = ? LIMIT 1"), {id});
}

std::optional<StokMalzeme> DatabaseHelper::getStokMalzemeByBarkod(const QString& code)
{
    const QString trimmed = code.trimmed();
    // A blank code finds nothing, even if a material is stored with an empty barkod. The argument
    // is trimmed but the stored value is not, so " 869 " finds a stored "869".
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return database().queryOne<StokMalzeme>(
        QStringLiteral("SELECT * FROM stok_malzemeleri WHERE barkod = ? LIMIT 1"), {trimmed});
}

StokMalzeme DatabaseHelper::insertStokMalzeme(const StokMalzeme& malzeme)
{
    StokMalzeme stored = malzeme;
    stored.id = database().insert(kMaterials, malzeme.toMap());
    return stored;
}

int DatabaseHelper::updateStokMalzeme(const StokMalzeme& malzeme)
{
    return database().update(kMaterials, malzeme.toMap());
}

void DatabaseHelper::deleteStokMalzeme(qint64 id)
{
    // Together, so that no movement outlives its material and keeps counting in the balances.
    SqliteDatabase& db = database();
    SqlTransaction transaction(db);
    db.deleteById(kMaterials, id);
    db.execute(QStringLiteral("DELETE FROM stok_hareketleri WHERE malzemeId = ?"), {id});
    transaction.commit();
}

QList<StokHareket> DatabaseHelper::getStokHareketleri(qint64 malzemeId)
{
    return database().query<StokHareket>(
        QStringLiteral("SELECT * FROM stok_hareketleri WHERE malzemeId = ? ORDER BY ts DESC"),
        {malzemeId});
}

QList<StokHareket> DatabaseHelper::getStokHareketleriByProject(qint64 projectId)
{
    return database().query<StokHareket>(
        QStringLiteral("SELECT * FROM stok_hareketleri WHERE projectId = ? ORDER BY ts DESC"),
        {projectId});
}

StokHareket DatabaseHelper::insertStokHareket(const StokHareket& hareket)
{
    StokHareket stored = hareket;
    stored.id = database().insert(kMovements, hareket.toMap());
    return stored;
}

void DatabaseHelper::deleteStokHareket(qint64 id)
{
    database().deleteById(kMovements, id);
}

// Materials without movements are absent from the map, so a caller must allow for a missing key.
// An entry of 10 and an exit of 3 give 7; nothing here stops a balance from going below zero.
QMap<qint64, double> DatabaseHelper::stokBakiyeleri()
{
    // Any direction other than entry (0) subtracts.
    SqlStatement statement = database().prepare(
        QStringLiteral("SELECT malzemeId, SUM(CASE WHEN tur=0 THEN miktar ELSE -miktar END) as bal "
                       "FROM stok_hareketleri GROUP BY malzemeId"));
    QMap<qint64, double> balances;
    while (statement.step()) {
        const double balance = statement.isNull(1) ? 0.0 : statement.columnReal(1);
        balances.insert(statement.columnInt(0), balance);
    }
    return balances;
}

double DatabaseHelper::getPlanlananMiktarDigerProjelerde(qint64 malzemeId,
                                                         std::optional<qint64> excludeProjectId)
{
    // Live projects are the statuses aktif (0) and beklemede (1).
    QString sql = QStringLiteral(
        "SELECT SUM(k.miktar) as toplam FROM proje_butce_kalemleri k "
        "INNER JOIN projects p ON p.id = k.projectId "
        "WHERE k.stokMalzemeId = ? AND p.status IN (?, ?)");
    // The values follow the order of the placeholders: for material 5 without project 9 they are
    // 5, 0, 1, 9.
    QVariantList args{malzemeId, 0, 1};
    if (excludeProjectId) {
        sql += QStringLiteral(" AND k.projectId != ?");
        args.append(*excludeProjectId);
    }
    const QVariant total = database().scalar(sql, args);
    // SUM over no matching rows is NULL, which becomes 0.0 here.
    return total.isNull() ? 0.0 : total.toDouble();
}
