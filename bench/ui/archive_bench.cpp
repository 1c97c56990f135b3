#include <QCryptographicHash>
#include <QListView>
#include <QPixmap>
#include <QSet>

#include <benchmark/benchmark.h>

#include "big_firm.h"
#include "db/database_helper.h"
#include "engine/plan_segment.h"
#include "engine/duplicate_finder.h"
#include "screens/documents/folder_card_delegate.h"
#include "screens/documents/folder_grid_model.h"

// The archive with 50,000 stored one-page documents (about 2 KB of page text each):
// - the duplicate marks of a ten-segment import plan (two of them already stored), beside a
//   raw pass that only splits every stored text into its words; the marks should take at
//   most 2 s;
// - the folder grid: the counts by type read from the big firm's file and the grid drawn,
//   which should take at most 100 ms.
namespace {

constexpr int kStored = 50000;
constexpr int kSegments = 10;

struct Archive {
    QStringList texts;
    QSet<QString> hashes;
    QList<PlanSegment> plan;

    static Archive& get()
    {
        static Archive archive = [] {
            Archive a;
            a.texts.reserve(kStored);
            for (int i = 0; i < kStored; ++i) {
                a.texts.append(BigFirm::pageText(quint64(i) + 1, 2000, i % BigFirm::kPersons));
                a.hashes.insert(
                    QString::fromLatin1(QCryptographicHash::hash(a.texts.last().trimmed().toUtf8(),
                                                                 QCryptographicHash::Sha256)
                                            .toHex()));
            }
            for (int s = 0; s < kSegments; ++s) {
                PlanSegment segment;
                // Two pages that are in the archive already, eight new ones.
                segment.source.pageTexts = {
                    s < 2 ? a.texts.at(s * 977) : BigFirm::pageText(quint64(900000 + s), 2000, s)};
                segment.pageIndexes = {0};
                a.plan.append(segment);
            }
            return a;
        }();
        return archive;
    }
};

void BM_DuplicateMarksTenSegments(benchmark::State& state)
{
    Archive& archive = Archive::get();
    for (auto _ : state) {
        const QSet<int> marks = DuplicateFinder::marks(archive.plan, archive.hashes, archive.texts);
        benchmark::DoNotOptimize(marks.size());
    }
}
BENCHMARK(BM_DuplicateMarksTenSegments)->Unit(benchmark::kMillisecond);

void BM_DuplicateRawWordSplit(benchmark::State& state)
{
    Archive& archive = Archive::get();
    for (auto _ : state) {
        qsizetype words = 0;
        for (const QString& text : archive.texts) {
            words += text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        }
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_DuplicateRawWordSplit)->Unit(benchmark::kMillisecond);

void BM_ArchiveFolderGrid(benchmark::State& state)
{
    BigFirm::instance();
    for (auto _ : state) {
        FolderGridModel model;
        model.setCounts(DatabaseHelper::instance().documents().typeCounts());
        QListView grid;
        grid.setViewMode(QListView::IconMode);
        grid.setItemDelegate(new FolderCardDelegate(&grid));
        grid.setModel(&model);
        grid.resize(480, 700);
        grid.setGridSize(QSize(236, 206));
        QPixmap picture(grid.size());
        grid.render(&picture);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ArchiveFolderGrid)->Unit(benchmark::kMillisecond);

}  // namespace
