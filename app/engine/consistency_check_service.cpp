/*
 * Compares linked money records and reports pairs whose amounts differ or whose other side is
 * gone. read copies the needed columns into one ConsistencyInputs, and evaluate runs both checks
 * over that copy without touching the database. An issue that can be repaired automatically
 * carries a ConsistencyFix, which applyFix writes when called. The fix holds ids and values, not
 * references, so it can outlive the inputs it was made from.
 */
#include "engine/consistency_check_service.h"

#include <QLocale>

#include <cmath>

#include "db/database_helper.h"

namespace {

const QString kUnknownPerson = QStringLiteral("Bilinmeyen kişi");
const QString kUnnumberedInvoice = QStringLiteral("Alış Faturası");

// The sign stays with the number, so -5 reads "₺-5.00".
QString money(double amount)
{
    return QStringLiteral("₺") + ConsistencyCheckService::amountText(amount);
}

}  // namespace

bool ConsistencyCheckService::disagree(double a, double b)
{
    return std::fabs(a - b) > kTolerance;
}

QString ConsistencyCheckService::amountText(double amount)
{
    // NaN and the infinities are answered first because QString::number would spell them "nan" and
    // "inf".
    if (std::isnan(amount)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(amount)) {
        return amount > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    // Fixed notation would write out every digit of such a number; the shortest form gives just
    // enough digits to read the same double back.
    if (std::fabs(amount) >= 1e21) {
        return QString::number(amount, 'g', QLocale::FloatingPointShortest);
    }
    // QString::number ignores the user's locale, so the decimal sign is a point on every machine.
    return QString::number(amount, 'f', 2);
}

ConsistencyInputs ConsistencyCheckService::read()
{
    ConsistencyInputs in;
    SqliteDatabase& db = DatabaseHelper::instance().database();
    in.personNames = DatabaseHelper::instance().persons().getEmployeeNames();
    // The whole table: an entry under a removed book's id still exists, so its movement is no
    // orphan.
    in.cashEntries.reserve(
        int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM cash_entries")).toLongLong()));
    db.forEachRow(
        QStringLiteral("SELECT id, amount, ts FROM cash_entries"), {}, [&in](const MapReader& row) {
            // Keyed by id, so that each movement finds its entry by one hash lookup instead of a
            // scan.
            in.cashEntries.insert(row.requiredInt("id"), {row.real("amount"), row.integer("ts")});
        });
    db.forEachRow(
        QStringLiteral("SELECT id, employeeId, amount, cashEntryId FROM cari_hareketleri"), {},
        [&in](const MapReader& row) {
            // The link stays optional: checkKasaCariSync passes over a movement that has none.
            in.movements.append({row.requiredInt("id"), row.integer("employeeId"),
                                 row.real("amount"), row.optInt("cashEntryId")});
        });
    // Leaving out the null links here lets Invoice hold the movement's id as a plain number. The
    // date order carries through to the order of the reported issues.
    db.forEachRow(QStringLiteral("SELECT faturaNo, amount, cariHareketId FROM alis_faturalari "
                                 "WHERE cariHareketId IS NOT NULL ORDER BY date DESC"),
                  {}, [&in](const MapReader& row) {
                      in.invoices.append({row.text("faturaNo"), row.real("amount"),
                                          row.requiredInt("cariHareketId")});
                  });
    return in;
}

QList<ConsistencyIssue> ConsistencyCheckService::runAll()
{
    return evaluate(read());
}

QList<ConsistencyIssue> ConsistencyCheckService::evaluate(const ConsistencyInputs& in)
{
    QList<ConsistencyIssue> issues = checkKasaCariSync(in);
    issues.append(checkAlisFaturasiCariSync(in));
    return issues;
}

// Walks from the movements to the cash entries, so a cash entry that no movement points to raises
// no issue.
QList<ConsistencyIssue> ConsistencyCheckService::checkKasaCariSync(const ConsistencyInputs& in)
{
    QList<ConsistencyIssue> issues;
    for (const ConsistencyInputs::Movement& movement : in.movements) {
        if (!movement.cashEntryId) {
            continue;
        }
        // A movement whose person is not among the names is still reported, under the fallback
        // label.
        const QString name = in.personNames.value(movement.employeeId, kUnknownPerson);
        const auto entry = in.cashEntries.constFind(*movement.cashEntryId);
        if (entry == in.cashEntries.cend()) {
            // Amount and time keep their defaults, as applyFix does not pass them on for this
            // kind.
            ConsistencyFix fix;
            fix.kind = ConsistencyFix::Kind::deleteOrphan;
            fix.movementId = movement.id;
            fix.cashEntryId = *movement.cashEntryId;
            issues.append({QStringLiteral("Yetim cari kayıt (Kasa)"),
                           name +
                               QStringLiteral(" için bağlı Kasa hareketi silinmiş ama cari "
                                              "kayıt (") +
                               money(movement.amount) + QStringLiteral(") hâlâ duruyor."),
                           ConsistencyIssueSeverity::warning, fix});
            // Needed because `entry` is the end iterator here and the comparison below would
            // dereference it.
            continue;
        }
        if (disagree(entry->amount, movement.amount)) {
            // The cash side is taken as right. With 150 in the cash entry and 100 in the movement,
            // the fix sets the movement to 150 and brings the entry's time along, although only
            // the amounts were compared.
            ConsistencyFix fix;
            fix.kind = ConsistencyFix::Kind::setAmount;
            fix.movementId = movement.id;
            fix.amount = entry->amount;
            fix.ts = entry->ts;
            issues.append({QStringLiteral("Kasa/Cari tutar uyuşmazlığı"),
                           name + QStringLiteral(" — Kasa: ") + money(entry->amount) +
                               QStringLiteral(", Cari: ") + money(movement.amount) +
                               QStringLiteral(". Kasa hareketi düzenlenmiş ama bağlı cari kayıt "
                                              "eski tutarda kalmış."),
                           ConsistencyIssueSeverity::critical, fix});
        }
    }
    return issues;
}

QList<ConsistencyIssue> ConsistencyCheckService::checkAlisFaturasiCariSync(
    const ConsistencyInputs& in)
{
    // Indexes the movements by id once, so that each invoice needs a single lookup.
    QHash<qint64, double> amountById;
    amountById.reserve(int(in.movements.size()));
    for (const ConsistencyInputs::Movement& movement : in.movements) {
        amountById.insert(movement.id, movement.amount);
    }
    QList<ConsistencyIssue> issues;
    for (const ConsistencyInputs::Invoice& invoice : in.invoices) {
        const QString label = invoice.faturaNo.isEmpty() ? kUnnumberedInvoice : invoice.faturaNo;
        const QString quoted = QLatin1Char('"') + label + QLatin1Char('"');
        const auto movement = amountById.constFind(invoice.cariHareketId);
        if (movement == amountById.cend()) {
            // No fix is attached: the movement is gone, so there is no row whose amount could be
            // set.
            issues.append({QStringLiteral("Yetim fatura referansı"),
                           quoted + QStringLiteral(" (") + money(invoice.amount) +
                               QStringLiteral(") faturasının bağlı olduğu cari borç kaydı "
                                              "bulunamadı — elle kontrol edilmeli."),
                           ConsistencyIssueSeverity::warning, std::nullopt});
            continue;
        }
        if (disagree(*movement, invoice.amount)) {
            // The invoice is taken as right: at 1200 against a movement of 1000, the movement is
            // set to 1200. `ts` stays none because the inputs hold no time for an invoice.
            ConsistencyFix fix;
            fix.kind = ConsistencyFix::Kind::setAmount;
            fix.movementId = invoice.cariHareketId;
            fix.amount = invoice.amount;
            issues.append({QStringLiteral("Alış Faturası/Cari tutar uyuşmazlığı"),
                           quoted + QStringLiteral(" — Fatura: ") + money(invoice.amount) +
                               QStringLiteral(", Cari: ") + money(*movement) + QLatin1Char('.'),
                           ConsistencyIssueSeverity::critical, fix});
        }
    }
    return issues;
}

// Relies on the fields that the check filled for the kind: amount and time for setAmount, the cash
// entry's id for deleteOrphan.
bool ConsistencyCheckService::applyFix(const ConsistencyFix& fix)
{
    CariQueries& cari = DatabaseHelper::instance().cari();
    switch (fix.kind) {
    case ConsistencyFix::Kind::setAmount:
        return cari.repairCariHareketAmount(fix.movementId, fix.amount, fix.ts);
    case ConsistencyFix::Kind::deleteOrphan:
        return cari.deleteOrphanCashMovement(fix.movementId, fix.cashEntryId);
    }
    // Reached only by a value outside the two kinds. As the switch has no default, a compiler that
    // warns about unhandled enumerators will point here when a kind is added.
    return false;
}
