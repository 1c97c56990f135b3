/*
 * Times NameMatcher::bestMatch() on generated input: makePage() and makePersons() run ahead of the
 * timed loop, so only the matching is measured.
 */
#include <benchmark/benchmark.h>

#include "engine/name_matcher.h"

// One imported PDF page of a few thousand words ranked against the person list, as the
// document intake does for every page.
namespace {

QList<Employee> makePersons(int count)
{
    const char* first[] = {"Mehmet", "Ayşe",   "Hüseyin", "Şule",
                           "İsmail", "Gülşen", "Çağrı",   "Ömer"};
    const char* last[] = {"Yılmaz", "Demir", "Kaya", "Öztürk", "Şahin", "Çelik", "Aydın", "Koç"};
    QList<Employee> persons;
    for (int i = 0; i < count; ++i) {
        // The first and last names give 64 pairs before they repeat; the number keeps each full
        // name distinct. Person 19 is "Şule Kaya 19", and so is 83 but for the number.
        Employee e(QStringLiteral("%1 %2 %3")
                       .arg(QString::fromUtf8(first[i % 8]), QString::fromUtf8(last[(i / 8) % 8]))
                       .arg(i),
                   QStringLiteral("calisan"));
        e.id = i + 1;
        e.idNumber = QString::number(10000000000LL + i * 7919LL);
        e.aliases = {QStringLiteral("%1 %2").arg(QString::fromUtf8(first[i % 8])).arg(i)};
        persons.append(e);
    }
    return persons;
}

QString makePage(int words)
{
    const char* vocabulary[] = {"periyodik",    "muayene", "formu",  "işyeri",
                                "hekimi",       "tarih",   "sonuç",  "çalışmaya",
                                "elverişlidir", "adı",     "soyadı", "imza"};
    QString page;
    for (int i = 0; i < words; ++i) {
        page += QString::fromUtf8(vocabulary[i % 12]) + QLatin1Char(' ');
        // Scatters numbers among the words, after words 0, 97, 194 and so on.
        if (i % 97 == 0) {
            page += QString::number(i) + QLatin1Char(' ');
        }
    }
    // The name comes last and without a number, so it fits several persons equally: 2 in a list of
    // 100, 5 in a list of 300.
    return page + QStringLiteral("Ad Soyad: Şule Kaya");
}

void BM_RankPageAgainstPersons(benchmark::State& state)
{
    const QList<Employee> persons = makePersons(int(state.range(1)));
    const QString page = makePage(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(NameMatcher::bestMatch(page, persons));
    }
}

}  // namespace

// The arguments are the words on the page, then the persons in the list.
BENCHMARK(BM_RankPageAgainstPersons)
    ->Args({500, 100})
    ->Args({3000, 300})
    ->Unit(benchmark::kMillisecond);
