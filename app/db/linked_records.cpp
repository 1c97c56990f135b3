/*
 * Refuses a write that names a record which is not there, inside the same transaction as the write
 * itself. A kind is looked up in a fixed table that gives the SQL table to search, the Turkish
 * refusal and, for some kinds, a condition the row must meet. Checks come first, then the caller's
 * write, then commit(); a failed check throws, so the write after it is not reached. Links
 * collected beforehand as already held pass without a lookup.
 */
#include "db/linked_records.h"

#include "db/sqlite_database.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"
#include "utils/day_key.h"

namespace {

struct Target {
    LinkedRecords::Kind kind;
    const char* table;
    const char* missing;
    // What a row of the right kind holds true, and the refusal of one that does not.
    const char* rightKind = "1";
    const char* wrongKind = nullptr;
};

constexpr const char* kNoBook = "Kasa bulunamadı; silinmiş olabilir.";

constexpr Target kTargets[] = {
    {LinkedRecords::Kind::cashBook, "cash_books", kNoBook},
    {LinkedRecords::Kind::bankBook, "cash_books", kNoBook, "isBank != 0",
     "Çek/senet için bir banka hesabı seçilmeli."},
    {LinkedRecords::Kind::person, "employees", "Kişi bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::vehicle, "vehicles", "Araç bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::project, "projects", "Proje bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::ekipman, "ekipmanlar", "Ekipman bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::material, "stok_malzemeleri", "Malzeme bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::quote, "teklifler", "Teklif bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::purchaseInvoice, "alis_faturalari",
     "Fatura bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::invoice, "faturalar", "Fatura bulunamadı; silinmiş olabilir."},
    // Stored by index: 0 is "Alış", goods received from a supplier.
    {LinkedRecords::Kind::incomingWaybill, "irsaliyeler", "İrsaliye bulunamadı; silinmiş olabilir.",
     "yon = 0", "Alış faturasına yalnız bir alış irsaliyesi bağlanabilir."},
    {LinkedRecords::Kind::serviceRequest, "servis_talepleri",
     "Servis talebi bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::projectTemplate, "proje_sablonlari",
     "Şablon bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::hakedis, "hakedisler", "Hakediş bulunamadı; silinmiş olabilir."},
    {LinkedRecords::Kind::pozKalemi, "poz_kalemleri", "Poz kalemi bulunamadı; silinmiş olabilir."},
};

// A new Kind needs its row in kTargets: running past the end of the loop is undefined behaviour.
const Target& targetOf(LinkedRecords::Kind kind)
{
    for (const Target& target : kTargets) {
        if (target.kind == kind) {
            return target;
        }
    }
    Q_UNREACHABLE();
}

// Day keys of the years a firm's records fall in; a key past them is a typing or sending slip.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2999;

}  // namespace

LinkedRecords::LinkedRecords(SqliteDatabase& db) : m_db(db)
{
    // Inside a caller's transaction the checks join it and its owner commits; otherwise one is
    // begun here, and commit() ends it.
    if (!m_db.inTransaction()) {
        m_own.emplace(m_db);
    }
}

void LinkedRecords::requireEdited(const QString& table, std::optional<qint64> id) const
{
    if (!id ||
        !m_db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(table), {*id}).isValid()) {
        throw RecordGoneError();
    }
}

void LinkedRecords::require(Kind kind, qint64 id) const
{
    // While held links are gathered, the same checking code only records what it would ask for;
    // nothing is looked up or refused.
    if (m_collecting) {
        m_held.append({kind, id});
        return;
    }
    if (m_held.contains(std::pair(kind, id))) {
        return;
    }
    const Target& target = targetOf(kind);
    // No row gives an invalid value; a row gives its condition, 1 by default. A cash book with
    // isBank 0 named as bankBook is found but yields 0, so it is refused as the wrong kind.
    const QVariant rightKind =
        m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?")
                        .arg(QLatin1String(target.rightKind), QLatin1String(target.table)),
                    {id});
    if (!rightKind.isValid()) {
        throw MissingRecordError(QString::fromUtf8(target.missing));
    }
    if (rightKind.toLongLong() == 0) {
        throw InvalidInputError(QString::fromUtf8(target.wrongKind));
    }
}

void LinkedRecords::requireIfSet(Kind kind, std::optional<qint64> id) const
{
    if (id) {
        require(kind, *id);
    }
}

// Years 1900 to 2999 pass, both ends included; 1899 and 3000 are refused like an impossible date.
void LinkedRecords::requireDay(qint64 ymd)
{
    const QDate day = DayKey::toDate(ymd);
    // The key must read back as itself: a number past an int's range could wrap onto a day.
    if (!day.isValid() || DayKey::of(day) != ymd || day.year() < kFirstYear ||
        day.year() > kLastYear) {
        throw InvalidInputError(QStringLiteral("Geçersiz tarih"));
    }
}

void LinkedRecords::commit()
{
    if (m_own) {
        m_own->commit();
    }
}
