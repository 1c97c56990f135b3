/*
 * Times the same six search texts against one shared list of 5,000 generated employees in two
 * ways. One goes through a table model and PersonFilterProxy, the other does substring checks on
 * fields folded before the timing. Both take their list from persons() and step through
 * kKeystrokes with a counter that runs on across iterations, so each figure averages short and
 * long searches.
 */
#include <benchmark/benchmark.h>

#include "models/employee.h"
#include "screens/persons/person_filter_proxy.h"
#include "utils/turkish_text.h"
#include "widgets/record_table_model.h"

// The person directory with 5,000 persons: one search keystroke refilters the list through the
// directory's proxy (name, phone, identity number, aliases), beside a bare loop over the same
// fields folded beforehand. A keystroke should stay well under 20 ms.
namespace {

constexpr int kPersons = 5000;

const QList<Employee>& persons()
{
    // Built on the first call, which both benchmarks make before their timed loop; later calls
    // return the same list.
    static const QList<Employee> list = [] {
        const QStringList first = {QStringLiteral("Şükrü"), QStringLiteral("Ayşe"),
                                   QStringLiteral("İsmail"), QStringLiteral("Çağrı"),
                                   QStringLiteral("Gül")};
        const QStringList last = {QStringLiteral("Çelik"), QStringLiteral("Yılmaz"),
                                  QStringLiteral("Öztürk"), QStringLiteral("Ağaç Ürünleri")};
        const QStringList roles = {QStringLiteral("calisan"), QStringLiteral("musteri"),
                                   QStringLiteral("tedarikci"), QStringLiteral("diger")};
        QList<Employee> out;
        out.reserve(kPersons);
        for (int i = 0; i < kPersons; ++i) {
            // Surname and role both repeat every 4 persons, the first name every 5. Person 7 is
            // "İsmail Ağaç Ürünleri 7" with the role "diger".
            Employee e(first[i % first.size()] + QLatin1Char(' ') + last[i % last.size()] +
                           QStringLiteral(" %1").arg(i),
                       roles[i % roles.size()]);
            e.id = i + 1;
            e.phone = QStringLiteral("0532 %1 %2").arg(100 + i % 900).arg(i % 97);
            e.idNumber = QString::number(10000000000LL + i);
            e.aliases = {QStringLiteral("Takma %1").arg(i)};
            out.append(e);
        }
        return out;
    }();
    return list;
}

// Each text extends the one before it; after the last the cycle falls back to "s", so the list has
// to widen again as well as narrow.
const QStringList kKeystrokes = {QStringLiteral("s"),     QStringLiteral("su"),
                                 QStringLiteral("suk"),   QStringLiteral("sukr"),
                                 QStringLiteral("sukru"), QStringLiteral("sukru c")};

void BM_PersonSearchKeystroke(benchmark::State& state)
{
    RecordTableModel<Employee> model(
        {{QStringLiteral("Ad"), [](const Employee& e) { return e.fullName; }}});
    model.setRows(persons());
    PersonFilterProxy proxy(&model);
    // Asking for the rows once here keeps any first-time filtering out of the timed loop.
    proxy.rowCount();
    int next = 0;
    for (auto _ : state) {
        proxy.setSearchText(kKeystrokes[next++ % kKeystrokes.size()]);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_PersonSearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_RawFoldedScan(benchmark::State& state)
{
    QList<QStringList> folded;
    for (const Employee& e : persons()) {
        // Each generated employee has exactly one alias, so first() is valid and leaves none out.
        folded.append({TurkishText::fold(e.fullName), TurkishText::fold(e.phone),
                       TurkishText::fold(e.idNumber), TurkishText::fold(e.aliases.first())});
    }
    int next = 0;
    for (auto _ : state) {
        const QString needle = TurkishText::fold(kKeystrokes[next++ % kKeystrokes.size()]);
        int shown = 0;
        for (const QStringList& fields : folded) {
            // any_of gives 0 or 1, so a person matching in several fields is counted once.
            shown += std::any_of(fields.begin(), fields.end(),
                                 [&](const QString& f) { return f.contains(needle); });
        }
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_RawFoldedScan)->Unit(benchmark::kMicrosecond);

}  // namespace
