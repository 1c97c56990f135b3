/*
 * Times the first paint, the sorting and the searching of a large table, each in two variants: the
 * record model with its own proxy, and a baseline model with ready-made cells. Both take their
 * rows from entries() and their columns from cashColumns(), so they show the same data and differ
 * only in the machinery. The shared data are statics built on first use, and the benchmarks touch
 * them before timing or while it is paused. The sort benchmarks share one loop that reloads the
 * rows before every pass.
 */
#include <QAbstractTableModel>
#include <QPixmap>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>

#include <array>
#include <functional>

#include "models/cash_entry.h"
#include "utils/turkish_format.h"
#include "widgets/record_filter_proxy.h"
#include "widgets/record_table_model.h"
#include "widgets/record_table_view.h"

// A list of 100,000 cash entries in six columns: the record model through the Turkish proxy
// into the list view, beside the same view over a hand-written model that hands out strings
// computed beforehand. First paint should stay under 100 ms; sorting and searching are
// compared with a stock QSortFilterProxyModel over the hand-written model.
namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 6;
// The values serve as column numbers for the proxies and as benchmark arguments, so they must keep
// the order of the list in cashColumns(), and kColumns must match its length.
enum Column { Tarih, Kategori, Aciklama, Yon, Tutar, Proje };

const QList<CashEntry>& entries()
{
    static const QList<CashEntry> list = [] {
        const QStringList categories = {QStringLiteral("Kira"), QStringLiteral("Satış"),
                                        QStringLiteral("Yakıt"), QStringLiteral("Maaş"),
                                        QStringLiteral("Çek/Senet")};
        const QStringList notes = {
            QStringLiteral("İstanbul şube ödemesi"), QStringLiteral("Ankara market alışverişi"),
            QStringLiteral("IŞIK Yapı hakediş"), QStringLiteral("Çağ Ltd tahsilat")};
        QList<CashEntry> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            CashEntry e(1 + i % 40, 10 + (i * 7919 % 99991) * 0.25, i % 3 != 0,
                        notes[i % notes.size()] + QStringLiteral(" %1").arg(i));
            e.id = i + 1;
            // 7919 shares no factor with 100,000, so the times are a shuffle of 100,000 different
            // minutes: i = 1 lands on minute 7919, i = 13 on 2947. A sort by date therefore has
            // real work and no ties.
            e.ts = 1700000000000 + qint64(i * 7919 % kRows) * 60000;
            e.category = categories[i % categories.size()];
            // Odd entries keep no project, which gives the last column empty cells and invalid
            // sort values in half of the rows.
            if (i % 2 == 0) {
                e.projectId = i % 300;
            }
            out.append(e);
        }
        return out;
    }();
    return list;
}

QList<RecordTableModel<CashEntry>::Column> cashColumns()
{
    using E = const CashEntry&;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each column has a title, a display function and, where the shown text would sort wrongly, a
    // separate sort value: dates sort by milliseconds and amounts by signedAmount(), not by their
    // formatted text.
    return {
        {QStringLiteral("Tarih"), [](E e) { return TurkishFormat::formatDateMs(e.ts); },
         [](E e) { return QVariant(e.ts); }},
        {QStringLiteral("Kategori"), [](E e) { return e.category; }},
        {QStringLiteral("Açıklama"), [](E e) { return e.note; }},
        {QStringLiteral("Yön"),
         [](E e) { return e.isIncome ? QStringLiteral("Gelir") : QStringLiteral("Gider"); }},
        {QStringLiteral("Tutar"), [](E e) { return TurkishFormat::formatMoney(e.amount); },
         [](E e) { return QVariant(e.signedAmount()); }, right},
        {QStringLiteral("Proje"),
         [](E e) { return e.projectId ? QString::number(*e.projectId) : QString(); },
         [](E e) { return e.projectId ? QVariant(*e.projectId) : QVariant(); }, right},
    };
}

// The baseline: every cell's text and sort value computed once, handed out as they are.
class RawTableModel : public QAbstractTableModel {
public:
    explicit RawTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent)
    {
        const auto columns = cashColumns();
        m_cells.reserve(entries().size());
        for (const CashEntry& e : entries()) {
            std::array<std::pair<QString, QVariant>, kColumns> row;
            for (int c = 0; c < kColumns; ++c) {
                const QString text = columns[c].display(e);
                // A column without a sort function sorts by its text, so the second half of the
                // pair is always filled.
                row[c] = {text, columns[c].sortValue ? columns[c].sortValue(e) : QVariant(text)};
            }
            m_cells.append(row);
        }
    }
    int rowCount(const QModelIndex& = {}) const override { return int(m_cells.size()); }
    int columnCount(const QModelIndex& = {}) const override { return kColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The index is used without a check, so callers must pass a valid one. Qt::UserRole hands
        // out the sort value, which the stock proxy is told to sort by.
        const auto& cell = m_cells[index.row()][index.column()];
        if (role == Qt::DisplayRole) {
            return cell.first;
        }
        return role == Qt::UserRole ? cell.second : QVariant();
    }

private:
    QList<std::array<std::pair<QString, QVariant>, kColumns>> m_cells;
};

RawTableModel& rawModel()
{
    // Built once and shared by every pass, so formatting the 600,000 cells happens a single time.
    static RawTableModel model;
    return model;
}

void paintFirst(RecordTableView& view)
{
    view.resize(1200, 800);
    view.show();
    benchmark::DoNotOptimize(view.grab());
}

void BM_ListFirstPaint(benchmark::State& state)
{
    // Builds the entries now, so that the first timed pass doesn't include it.
    entries();
    for (auto _ : state) {
        RecordTableModel<CashEntry> model(cashColumns());
        model.setRows(entries());
        RecordFilterProxy proxy;
        proxy.setSourceModel(&model);
        // Declared last and so destroyed first, before the proxy and model it points to.
        RecordTableView view(&proxy);
        paintFirst(view);
    }
}

void BM_ListFirstPaintRawModel(benchmark::State& state)
{
    rawModel();
    for (auto _ : state) {
        RecordTableView view(&rawModel());
        paintFirst(view);
    }
}

// The first sort after a load: every pass starts from freshly loaded rows.
template <typename Proxy>
void sortAfterLoad(benchmark::State& state, Proxy& proxy, const std::function<void()>& load)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Back to source order before the load. A stock proxy remembers its sort column, so
        // otherwise it could sort the new rows while timing is paused, or find the column
        // unchanged and skip the timed sort.
        proxy.sort(-1);
        load();
        state.ResumeTiming();
        proxy.sort(int(state.range(0)), Qt::AscendingOrder);
        // Asking for the first cell makes a proxy that builds its row mapping lazily do that work
        // inside the timed part.
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
}

void BM_ListSort(benchmark::State& state)
{
    RecordTableModel<CashEntry> model(cashColumns());
    RecordFilterProxy proxy;
    proxy.setSourceModel(&model);
    sortAfterLoad(state, proxy, [&] { model.setRows(entries()); });
}

void BM_ListSortRawModel(benchmark::State& state)
{
    QSortFilterProxyModel proxy;
    proxy.setSortRole(Qt::UserRole);
    sortAfterLoad(state, proxy, [&] {
        // The raw rows never change, so a load is imitated by detaching the model and setting it
        // again, which makes the proxy drop its mapping.
        proxy.setSourceModel(nullptr);
        proxy.setSourceModel(&rawModel());
    });
}

// Each text occurs, apart from letter case, in one of the four notes, so in 25,000 entries.
// Alternating the two means that no pass repeats the text of the one before.
const std::array<QString, 2> kSearches = {QStringLiteral("ankara"), QStringLiteral("yapı")};

void BM_ListSearch(benchmark::State& state)
{
    RecordTableModel<CashEntry> model(cashColumns());
    model.setRows(entries());
    RecordFilterProxy proxy;
    proxy.setSourceModel(&model);
    // Only the note column is searched, as in the raw variant, so both do the same comparison.
    proxy.setFilterColumns({Aciklama});
    int pass = 0;
    for (auto _ : state) {
        proxy.setSearchText(kSearches[pass++ % kSearches.size()]);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}

void BM_ListSearchRawModel(benchmark::State& state)
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&rawModel());
    proxy.setFilterKeyColumn(Aciklama);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    int pass = 0;
    for (auto _ : state) {
        proxy.setFilterFixedString(kSearches[pass++ % kSearches.size()]);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}

}  // namespace

BENCHMARK(BM_ListFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFirstPaintRawModel)->Unit(benchmark::kMillisecond);
// Both sort benchmarks run on the same three columns, an amount, a text and a date, so their
// results can be paired; Tutar appears as column:4 in the report.
BENCHMARK(BM_ListSort)
    ->ArgName("column")
    ->Arg(Tutar)
    ->Arg(Aciklama)
    ->Arg(Tarih)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortRawModel)
    ->ArgName("column")
    ->Arg(Tutar)
    ->Arg(Aciklama)
    ->Arg(Tarih)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSearchRawModel)->Unit(benchmark::kMillisecond);
