/*
 * Manages project templates and the two kinds of lines under them, and copies lines between
 * templates and projects. The save methods share one pattern: trim the texts, check them, then
 * update when the record has an id, or stamp the creation time and insert when it has none. Simple
 * reads and writes run directly on the calling thread, while ozetler() and kalemler(), which read
 * much more, run on the database's reader. The two copying methods ask ClientRecords before
 * anything else and hand the whole copy to a single query call.
 */
#include "operations/proje_sablon_operations.h"

#include <QFuture>

#include <QCoroFuture>

#include "db/database_helper.h"
#include "operations/client_records.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/money.h"

namespace {

// Copying into a project writes under the project's id, which on a client is the office's.
const QString kSablonProjectArea = QStringLiteral("proje");

ProjectQueries& sablonQueries()
{
    return DatabaseHelper::instance().projects();
}

void requireLine(const QString& description, double quantity)
{
    // Callers trim first, so a description of spaces counts as empty. Written as !(quantity > 0)
    // instead of quantity <= 0 so that NaN, which fails every comparison, is refused too.
    if (description.isEmpty() || !(quantity > 0)) {
        throw AppError(QStringLiteral("Açıklama ve miktar gerekli"));
    }
}

}  // namespace

QCoro::Task<QList<ProjeSablonu>> ProjeSablonOperations::sablonlar(
    std::optional<BusinessType> sector)
{
    co_return sablonQueries().getProjeSablonlari(sector);
}

QCoro::Task<QList<ProjeSablonOperations::Ozet>> ProjeSablonOperations::ozetler(
    std::optional<BusinessType> sector)
{
    // One read per template: on a firm with many, more than a frame.
    QFuture<QList<Ozet>> reading = DatabaseHelper::instance().reader().run([sector] {
        QList<Ozet> shown;
        ProjectQueries& queries = DatabaseHelper::instance().projects();
        for (const ProjeSablonu& sablon : queries.getProjeSablonlari(sector)) {
            Ozet ozet{sablon, 0, 0};
            // The id is dereferenced without a test, which rests on stored templates having one.
            const QList<ProjeSablonKalemi> lines = queries.getProjeSablonKalemleri(*sablon.id);
            ozet.malzemeSayisi = static_cast<int>(lines.size());
            for (const ProjeSablonKalemi& line : lines) {
                // Each line becomes whole kuruş before it is added, so the total equals the sum of
                // the line amounts. Lines of 2 at 12.50 lira and 3 at 4.00 lira give 2500 + 1200 =
                // 3700. Only material lines count here; the `pozlar` are not read.
                ozet.toplamKurus =
                    Money::add(ozet.toplamKurus, Money::lineKurus(line.miktar, line.birimMaliyet));
            }
            shown.append(ozet);
        }
        return shown;
    });
    co_return co_await reading;
}

QCoro::Task<ProjeSablonu> ProjeSablonOperations::saveSablon(ProjeSablonu sablon)
{
    sablon.ad = sablon.ad.trimmed();
    if (sablon.ad.isEmpty()) {
        throw AppError(QStringLiteral("Şablon adı gerekli"));
    }
    // The id decides between rewriting and inserting. On a rewrite the record goes through with
    // the creation time the caller passed, so callers should send back the one they loaded.
    if (sablon.id) {
        sablonQueries().updateProjeSablonu(sablon);
        co_return sablon;
    }
    sablon.createdAt = Clock::nowMs();
    co_return sablonQueries().insertProjeSablonu(sablon);
}

QCoro::Task<> ProjeSablonOperations::deleteSablon(qint64 id)
{
    sablonQueries().deleteProjeSablonu(id);
    co_return;
}

QCoro::Task<ProjeSablonOperations::Kalemler> ProjeSablonOperations::kalemler(qint64 sablonId)
{
    // Every stock material comes with the lines: on a big firm more than a frame.
    QFuture<Kalemler> reading = DatabaseHelper::instance().reader().run([sablonId] {
        DatabaseHelper& db = DatabaseHelper::instance();
        Kalemler read;
        read.malzemeler = db.projects().getProjeSablonKalemleri(sablonId);
        read.pozlar = db.projects().getProjeSablonPozKalemleri(sablonId);
        for (StokMalzeme& malzeme : db.stock().getStokMalzemeleri()) {
            // Copied out before the move below, which may leave the material's fields empty.
            // Materials without an id would share the key 0, the last one winning.
            const qint64 id = malzeme.id.value_or(0);
            read.stokMalzemeleri.insert(id, std::move(malzeme));
        }
        return read;
    });
    co_return co_await reading;
}

QCoro::Task<ProjeSablonKalemi> ProjeSablonOperations::saveKalem(ProjeSablonKalemi kalem)
{
    kalem.description = kalem.description.trimmed();
    kalem.unit = kalem.unit.trimmed();
    // Runs after the trimming and before either write, so an update is held to the same rule as an
    // insert.
    requireLine(kalem.description, kalem.miktar);
    if (kalem.id) {
        sablonQueries().updateProjeSablonKalemi(kalem);
        co_return kalem;
    }
    kalem.createdAt = Clock::nowMs();
    co_return sablonQueries().insertProjeSablonKalemi(kalem);
}

QCoro::Task<> ProjeSablonOperations::deleteKalem(qint64 id)
{
    sablonQueries().deleteProjeSablonKalemi(id);
    co_return;
}

QCoro::Task<ProjeSablonPozKalemi> ProjeSablonOperations::savePozKalemi(ProjeSablonPozKalemi kalem)
{
    kalem.kod = kalem.kod.trimmed();
    kalem.description = kalem.description.trimmed();
    kalem.unit = kalem.unit.trimmed();
    // The same rule as for material lines, applied to the contract quantity.
    requireLine(kalem.description, kalem.contractQuantity);
    if (kalem.id) {
        sablonQueries().updateProjeSablonPozKalemi(kalem);
        co_return kalem;
    }
    kalem.createdAt = Clock::nowMs();
    co_return sablonQueries().insertProjeSablonPozKalemi(kalem);
}

QCoro::Task<> ProjeSablonOperations::deletePozKalemi(qint64 id)
{
    sablonQueries().deleteProjeSablonPozKalemi(id);
    co_return;
}

QCoro::Task<int> ProjeSablonOperations::applyToProject(qint64 sablonId, qint64 projectId)
{
    ClientRecords::requireWritable(kSablonProjectArea);
    // The time is taken once and passed in, so the copy gets a single moment however many lines it
    // has.
    co_return sablonQueries().copySablonToProject(sablonId, projectId, Clock::nowMs());
}

QCoro::Task<ProjeSablonu> ProjeSablonOperations::saveProjectAsSablon(
    QString ad, BusinessType sector, QList<ProjeButceKalemi> butceKalemleri,
    QList<PozKalemi> pozKalemleri)
{
    ClientRecords::requireWritable(kSablonProjectArea);
    ad = ad.trimmed();
    if (ad.isEmpty()) {
        throw AppError(QStringLiteral("Şablon adı gerekli"));
    }
    // One kind of line is enough; only a project with neither is refused, since the template would
    // have nothing to copy.
    if (butceKalemleri.isEmpty() && pozKalemleri.isEmpty()) {
        throw AppError(QStringLiteral("Önce en az bir malzeme ya da poz kalemi ekleyin."));
    }
    ProjeSablonu sablon(ad, sector);
    sablon.createdAt = Clock::nowMs();
    // The template and both lists go in one call instead of through saveSablon() and the line
    // savers, which would write them one by one and could stop halfway.
    co_return sablonQueries().insertSablonWithLines(sablon, butceKalemleri, pozKalemleri);
}
