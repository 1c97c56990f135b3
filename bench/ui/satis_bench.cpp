/*
 * Times the sales history and the counter's product search on a generated database, each beside a
 * barer form of the same work. SalesFile::use() fills the database on its first call and makes it
 * the current one on every call, so each benchmark calls it before touching DatabaseHelper.
 * Screens load through the event loop, which waitLoaded() turns until they are ready. The prepared
 * texts and folded names are made before the timed loops.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "models/cash_book.h"
#include "models/employee.h"
#include "models/stok_malzeme.h"
#include "providers/app_state.h"
#include "screens/satis/hizli_satis_screen.h"
#include "screens/satis/satis_history_screen.h"
#include "utils/turkish_text.h"
#include "widgets/record_filter_proxy.h"

// The quick-sale screens on a firm with 50,000 sales and 5,000 materials. The history's first
// screen (reads, cards, first paint) is set beside its reads alone and beside a plain list of
// the same card texts made beforehand: what follows the reads should stay under 100 ms. A
// product-search keystroke on the counter is set beside a bare scan of names folded
// beforehand and should stay under 20 ms.
namespace {

constexpr int kSales = 50000;
constexpr int kMaterials = 5000;
constexpr int kBooks = 20;
constexpr int kPersons = 500;

class SalesFile {
public:
    // The file, made once, as the database the helper has open.
    static void use()
    {
        static SalesFile file;
        // Does nothing right after construction, which has already pointed here. It matters on
        // later calls, when another fixture may have moved HOME to its own folder.
        file.point();
    }

private:
    SalesFile()
    {
        // Has to come before the first use of the database, or the rows would go into the one
        // belonging to the previous home.
        point();
        SqliteDatabase& db = DatabaseHelper::instance().database();
        // One transaction for all 55,520 rows, so that the setup does not pay for a commit per
        // row.
        SqlTransaction transaction(db);
        for (int i = 0; i < kBooks; ++i) {
            CashBook book(QStringLiteral("Kasa %1").arg(i));
            book.createdAt = i;
            db.insert(QStringLiteral("cash_books"), book.toMap());
        }
        for (int i = 0; i < kPersons; ++i) {
            db.insert(
                QStringLiteral("employees"),
                Employee(QStringLiteral("Müşteri %1").arg(i), QStringLiteral("musteri")).toMap());
        }
        const QStringList names = {QStringLiteral("İNŞAAT DEMİRİ"), QStringLiteral("Çimento"),
                                   QStringLiteral("Şap Kumu"), QStringLiteral("Boya Işıklı")};
        for (int i = 0; i < kMaterials; ++i) {
            StokMalzeme m(names[i % names.size()] + QStringLiteral(" %1").arg(i));
            m.unit = QStringLiteral("adet");
            m.salePrice = 10 + i % 50;
            db.insert(QStringLiteral("stok_malzemeleri"), m.toMap());
        }
        // Prepared once and bound again for each sale, which saves parsing the SQL 50,000 times.
        SqlStatement insert = db.prepare(QStringLiteral(
            "INSERT INTO satislar (cashBookId, customerId, ts, odemeTuru, totalAmount, note, "
            "createdAt) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kSales; ++i) {
            // Every third sale, starting with the first, goes to a customer and the others to a
            // cash book; the unused id stays null. Sale 4 is cash in book 5, with a total of 11
            // and a note; sale 3 belongs to customer 4, with a total of 9.5 and no note. The ids
            // count on the books and customers above being numbered from 1.
            const bool cash = i % 3 != 0;
            // Widened before multiplying: as an int, the product would overflow from i = 3580.
            const qint64 ts = 1700000000000 + qint64(i) * 600000;
            insert.bindAll({cash ? QVariant(1 + i % kBooks) : QVariant(),
                            cash ? QVariant() : QVariant(1 + i % kPersons), ts, cash ? 0 : 1,
                            5 + (i % 997) * 1.5,
                            i % 4 == 0 ? QStringLiteral("Peşin müşteri") : QString(), ts});
            insert.step();
            // SQLite takes new bindings only after a stepped statement has been reset.
            insert.reset();
        }
        transaction.commit();
    }

    // Returns early when HOME is already this folder, so repeated calls keep the open database.
    // Otherwise it changes the paths first and closes the database last, so that the next access
    // opens the one in this home.
    void point()
    {
        const QString home = m_home.path();
        if (qgetenv("HOME") == home.toUtf8()) {
            return;
        }
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
        DatabaseHelper::instance().close();
    }

    QTemporaryDir m_home;
};

// Turns the event loop until the predicate is false. There is no time limit: a load that never
// ends keeps the benchmark here.
void waitLoaded(const std::function<bool()>& loading)
{
    while (loading()) {
        QApplication::processEvents();
    }
}

void BM_SalesHistoryReads(benchmark::State& state)
{
    SalesFile::use();
    DatabaseHelper& db = DatabaseHelper::instance();
    for (auto _ : state) {
        // Only the sizes are used, so the figure is the cost of the queries and of building their
        // results.
        benchmark::DoNotOptimize(db.trade().getSatislar().size());
        benchmark::DoNotOptimize(db.cash().getCashBooks().size());
        benchmark::DoNotOptimize(db.persons().getEmployees().size());
    }
}
BENCHMARK(BM_SalesHistoryReads)->Unit(benchmark::kMillisecond);

void BM_SalesHistoryFirstScreen(benchmark::State& state)
{
    SalesFile::use();
    for (auto _ : state) {
        // A new screen for each iteration, so its construction and destruction are part of the
        // time.
        SatisHistoryScreen screen;
        screen.resize(600, 900);
        screen.show();
        waitLoaded([&] { return screen.isLoading(); });
        QPixmap picture(screen.size());
        screen.render(&picture);
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_SalesHistoryFirstScreen)->Unit(benchmark::kMillisecond);

// The baseline after the reads: the card texts ready, in a plain list.
void BM_SalesHistoryRawList(benchmark::State& state)
{
    SalesFile::use();
    QStringList texts;
    for (const Satis& sale : DatabaseHelper::instance().trade().getSatislar()) {
        // Sale 4, for example, gives the two lines "11" and "Peşin müşteri".
        texts.append(QString::number(sale.totalAmount) + QLatin1Char('\n') + sale.note);
    }
    for (auto _ : state) {
        QStringListModel model(texts);
        QListView view;
        // Lets the view take one item's size for all; otherwise it would measure 50,000 items
        // during layout.
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.resize(600, 900);
        QPixmap picture(view.size());
        view.render(&picture);
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_SalesHistoryRawList)->Unit(benchmark::kMillisecond);

const QStringList kKeystrokes = {QStringLiteral("d"),       QStringLiteral("de"),
                                 QStringLiteral("dem"),     QStringLiteral("demi"),
                                 QStringLiteral("demir"),   QStringLiteral("demir 4"),
                                 QStringLiteral("demir 4"), QStringLiteral("")};

void BM_ProductSearchKeystroke(benchmark::State& state)
{
    SalesFile::use();
    AppState appState;
    // Made and loaded once outside the loop, so that only the change of search text and the row
    // count are timed.
    HizliSatisScreen screen(appState);
    screen.resize(1000, 800);
    screen.show();
    waitLoaded([&] { return screen.isLoading(); });
    // Found by object name, so this string has to match the name the screen gives its field.
    auto* search = screen.findChild<QLineEdit*>(QStringLiteral("productSearch"));
    int next = 0;
    for (auto _ : state) {
        // setText() emits textChanged but not textEdited, so a filter connected only to textEdited
        // would not be measured here.
        search->setText(kKeystrokes[next++ % kKeystrokes.size()]);
        benchmark::DoNotOptimize(screen.productProxy()->rowCount());
    }
}
BENCHMARK(BM_ProductSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_ProductSearchRawScan(benchmark::State& state)
{
    SalesFile::use();
    QStringList folded;
    for (const StokMalzeme& m : DatabaseHelper::instance().stock().getStokMalzemeleri()) {
        folded.append(TurkishText::fold(m.name));
    }
    int next = 0;
    for (auto _ : state) {
        // The needle is folded inside the loop, as part of the keystroke; the names were folded
        // before it.
        const QString needle = TurkishText::fold(kKeystrokes[next++ % kKeystrokes.size()]);
        int shown = 0;
        for (const QString& name : std::as_const(folded)) {
            shown += name.contains(needle);
        }
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ProductSearchRawScan)->Unit(benchmark::kMillisecond);

}  // namespace
