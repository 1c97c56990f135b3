#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/stok_malzeme.h"
#include "utils/turkish_text.h"

// Lists read in the Turkish alphabet's order through the database's collation (what the
// directory, the office's person list and the stock list read), beside the same reads in plain
// code order (what they read before): the sorted read should stay within 1.3 times the
// code-order one. 5,000 persons and 100,000 stock materials with Turkish names, some in small
// letters; the materials are sorted after the read (TurkishText::sortBy). Beside them the sort
// that the lists' proxies do in memory, both ways.
namespace {

constexpr int kOrderPersons = 5000;
constexpr int kOrderMaterials = 100000;

const QStringList kOrderFirstNames = {
    QStringLiteral("Ahmet"),  QStringLiteral("ayşe"),  QStringLiteral("Çağlar"),
    QStringLiteral("Deniz"),  QStringLiteral("Emre"),  QStringLiteral("Fikret"),
    QStringLiteral("Gül"),    QStringLiteral("Hakan"), QStringLiteral("Işık"),
    QStringLiteral("İsmail"), QStringLiteral("Kemal"), QStringLiteral("Leyla"),
    QStringLiteral("Mehmet"), QStringLiteral("Nur"),   QStringLiteral("Ömer"),
    QStringLiteral("Selin"),  QStringLiteral("Şule"),  QStringLiteral("Tarık"),
    QStringLiteral("Ümit"),   QStringLiteral("Yusuf"), QStringLiteral("zeynep")};
const QStringList kOrderLastNames = {
    QStringLiteral("Yılmaz"), QStringLiteral("Kaya"),  QStringLiteral("Demir"),
    QStringLiteral("Şahin"),  QStringLiteral("Çelik"), QStringLiteral("Yıldız"),
    QStringLiteral("Öztürk"), QStringLiteral("Aydın"), QStringLiteral("Özdemir"),
    QStringLiteral("Arslan"), QStringLiteral("Doğan"), QStringLiteral("Kılıç")};
const QStringList kOrderMaterialNames = {
    QStringLiteral("Çimento"), QStringLiteral("İnşaat demiri"),   QStringLiteral("Kum"),
    QStringLiteral("Şap"),     QStringLiteral("Ölçü bandı"),      QStringLiteral("Üstyapı boyası"),
    QStringLiteral("alçı"),    QStringLiteral("Tuğla"),           QStringLiteral("Gazbeton"),
    QStringLiteral("Izgara"),  QStringLiteral("Yalıtım levhası"), QStringLiteral("Boru")};

// The names the lists hold, the same on every run.
QStringList orderNames(const QStringList& heads, const QStringList& tails, int count)
{
    QStringList names;
    names.reserve(count);
    quint32 seed = 2024;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        names.append(heads.at((seed >> 8) % heads.size()) + QLatin1Char(' ') +
                     tails.at((seed >> 16) % tails.size()) + QLatin1Char(' ') +
                     QString::number((seed >> 4) % 997));
    }
    return names;
}

// The program's database in a temporary home, filled once; every benchmark here points the
// database owner at it again, should another benchmark of the run have moved it.
class TurkishOrderFile {
public:
    static DatabaseHelper& helper()
    {
        static TurkishOrderFile file;
        file.pointHere();
        return DatabaseHelper::instance();
    }

private:
    TurkishOrderFile()
    {
        pointHere();
        DatabaseHelper& helper = DatabaseHelper::instance();
        SqliteDatabase& db = helper.database();
        SqlTransaction transaction(db);
        for (const QString& name : orderNames(kOrderFirstNames, kOrderLastNames, kOrderPersons)) {
            helper.persons().insertEmployee(Employee(name, QStringLiteral("calisan")));
        }
        const QStringList grades = {QStringLiteral("A"), QStringLiteral("Ç"),
                                    QStringLiteral("ince"), QStringLiteral("İri")};
        for (const QString& name : orderNames(kOrderMaterialNames, grades, kOrderMaterials)) {
            db.insert(QStringLiteral("stok_malzemeleri"), StokMalzeme(name).toMap());
        }
        transaction.commit();
    }
    void pointHere()
    {
        const QByteArray home = m_home.path().toUtf8();
        if (qgetenv("HOME") != home) {
            qputenv("HOME", home);
            qputenv("XDG_CONFIG_HOME", home + "/.config");
            qputenv("XDG_DOCUMENTS_DIR", home + "/Documents");
            DatabaseHelper::instance().close();
        }
    }

    QTemporaryDir m_home;
};

void BM_PersonsReadInTurkishOrder(benchmark::State& state)
{
    DatabaseHelper& helper = TurkishOrderFile::helper();
    for (auto _ : state) {
        benchmark::DoNotOptimize(helper.persons().getEmployees().size());
    }
    state.SetItemsProcessed(state.iterations() * kOrderPersons);
}

void BM_PersonsReadInCodeOrder(benchmark::State& state)
{
    SqliteDatabase& db = TurkishOrderFile::helper().database();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            db.query<Employee>(QStringLiteral("SELECT * FROM employees ORDER BY fullName ASC"))
                .size());
    }
    state.SetItemsProcessed(state.iterations() * kOrderPersons);
}

void BM_StockReadInTurkishOrder(benchmark::State& state)
{
    DatabaseHelper& helper = TurkishOrderFile::helper();
    for (auto _ : state) {
        benchmark::DoNotOptimize(helper.stock().getStokMalzemeleri().size());
    }
    state.SetItemsProcessed(state.iterations() * kOrderMaterials);
}

void BM_StockReadInCodeOrder(benchmark::State& state)
{
    SqliteDatabase& db = TurkishOrderFile::helper().database();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            db.query<StokMalzeme>(
                  QStringLiteral("SELECT * FROM stok_malzemeleri ORDER BY name ASC"))
                .size());
    }
    state.SetItemsProcessed(state.iterations() * kOrderMaterials);
}

// A list proxy's sort of 100,000 names held in memory, one comparison at a time.
void BM_SortNamesInTurkishOrder(benchmark::State& state)
{
    const QStringList names = orderNames(kOrderMaterialNames, kOrderLastNames, kOrderMaterials);
    for (auto _ : state) {
        QStringList sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return TurkishText::lessThan(a, b);
        });
        benchmark::DoNotOptimize(sorted.first());
    }
}

void BM_SortNamesInCodeOrder(benchmark::State& state)
{
    const QStringList names = orderNames(kOrderMaterialNames, kOrderLastNames, kOrderMaterials);
    for (auto _ : state) {
        QStringList sorted = names;
        std::stable_sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.first());
    }
}

}  // namespace

BENCHMARK(BM_PersonsReadInTurkishOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonsReadInCodeOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockReadInTurkishOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockReadInCodeOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNamesInTurkishOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNamesInCodeOrder)->Unit(benchmark::kMillisecond);
