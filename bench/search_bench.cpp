#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include "big_firm.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/smart_search.h"
#include "services/global_search_service.h"

// One keystroke of the search screen over the big firm's 50,000 documents (about 2 KB of page
// text each) and 10,000 persons: the smart document search over the index the screen builds
// once, plus the other records' search over the persons. Beside it, a plain SQL LIKE scan of
// the same documents' title, text and type. A keystroke should stay well under 50 ms.
namespace {

struct SearchData {
    QList<DocumentRecord> documents;
    QList<Employee> persons;
    SmartSearch::Index index;

    static SearchData& get()
    {
        static SearchData data = [] {
            BigFirm::instance();
            SearchData d;
            DatabaseHelper& db = DatabaseHelper::instance();
            d.documents = db.documents().getAllDocuments();
            d.persons = db.persons().getEmployees();
            // Twice the firm's persons, as a firm with many customers would have.
            const qsizetype firm = d.persons.size();
            for (qsizetype i = 0; i < firm; ++i) {
                Employee copy = d.persons.at(i);
                copy.id = *copy.id + 1000000;
                copy.fullName += QStringLiteral(" Eski");
                d.persons.append(copy);
            }
            d.index = SmartSearch::Index(d.documents);
            return d;
        }();
        return data;
    }
};

// What a user types, a letter at a time: free text, then a person with a year.
const QStringList kKeystrokes = {QStringLiteral("s"),         QStringLiteral("sö"),
                                 QStringLiteral("söz"),       QStringLiteral("sözleşme"),
                                 QStringLiteral("ali 2024"),  QStringLiteral("son eklenen"),
                                 QStringLiteral("beton fat"), QStringLiteral("bitecek")};

void BM_SearchKeystroke(benchmark::State& state)
{
    SearchData& data = SearchData::get();
    GlobalSearchService::Sources sources;
    sources.persons = data.persons;
    int next = 0;
    for (auto _ : state) {
        const QString text = kKeystrokes[next++ % kKeystrokes.size()];
        const auto others = GlobalSearchService::search(text, sources);
        const SmartSearchResult result =
            SmartSearch::run(text, data.persons, data.documents, data.index);
        benchmark::DoNotOptimize(others.size() + result.documents.size());
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_SearchIndexBuild(benchmark::State& state)
{
    SearchData& data = SearchData::get();
    for (auto _ : state) {
        SmartSearch::Index index(data.documents);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond);

void BM_SearchRawSqlLike(benchmark::State& state)
{
    SearchData::get();
    sqlite3* db = DatabaseHelper::instance().database().handle();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id FROM documents WHERE isDeleted = 0 AND (title LIKE ?1 OR "
                       "textContent LIKE ?1 OR docType LIKE ?1)",
                       -1, &statement, nullptr);
    int next = 0;
    for (auto _ : state) {
        const QByteArray pattern = "%" + kKeystrokes[next++ % kKeystrokes.size()].toUtf8() + "%";
        sqlite3_bind_text(statement, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        qint64 found = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            found += sqlite3_column_int64(statement, 0);
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(found);
    }
    sqlite3_finalize(statement);
}
BENCHMARK(BM_SearchRawSqlLike)->Unit(benchmark::kMillisecond);

}  // namespace
