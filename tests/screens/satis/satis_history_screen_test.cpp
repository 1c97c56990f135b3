/*
 * Checks the sales history against a real database: how stored sales read as cards, and what
 * deleting one does to money, stock and debt. Most tests store their sales first and then open the
 * screen, which loads them asynchronously. A deletion takes the card away at once but reaches the
 * database only when the UndoService grace period ends, so the tests move a fake timer to either
 * side of that moment. The delete mark, swipeDelete(), the list's action and a dragged card are
 * each tried as the way in.
 */
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/satis/satis_card_delegate.h"
#include "screens/satis/satis_history_screen.h"
#include "support/db_probe.h"
#include "support/fake_timer_source.h"
#include "utils/turkish_format.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "satis_fixture.h"

namespace {

class SatisHistoryScreenTest : public SatisFixture {
protected:
    void SetUp() override
    {
        SatisFixture::SetUp();
        // Sized before a screen is pushed, so that the card rectangles used for clicks and drags
        // come from a known layout.
        window.resize(600, 800);
        stack->resize(600, 800);
    }

    SatisHistoryScreen* open()
    {
        auto* screen = new SatisHistoryScreen;
        push(screen);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }

    // A stored sale of one material line.
    qint64 sell(std::optional<qint64> bookId, std::optional<qint64> customerId, qint64 materialId,
                double miktar, double birimFiyat, qint64 ts, const QString& note = {})
    {
        Satis sale;
        // The customer alone decides the payment type: with one the sale is on account, without
        // one it is cash, whatever bookId holds.
        sale.odemeTuru = customerId ? SatisOdemeTuru::veresiye : SatisOdemeTuru::nakit;
        sale.cashBookId = bookId;
        sale.customerId = customerId;
        sale.ts = ts;
        sale.note = note;
        // The total follows from the single line, so 2 at 75 is stored as 150.
        sale.totalAmount = miktar * birimFiyat;
        return *db().trade().insertSatis(sale, {SatisKalemi(materialId, miktar, birimFiyat)}).id;
    }

    // The cards as "title | subtitle", top to bottom.
    static QStringList cards(SatisHistoryScreen* screen)
    {
        QStringList out;
        const QAbstractItemModel* model = screen->list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            out << model->index(row, 0).data().toString() + QStringLiteral(" | ") +
                       model->index(row, 1).data().toString();
        }
        return out;
    }
    static QList<qint64> ids(SatisHistoryScreen* screen)
    {
        return RecordTableModelBase::idsOf(*screen->model());
    }
    double balance(const CashBook& book) { return db().cash().cashBookBalances().value(*book.id); }

    static qint64 at(int day, int hour, int minute)
    {
        // Local time, so at(3, 9, 5) is expected on a card as "3 Mart 2026, 09:05".
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute)).toMSecsSinceEpoch();
    }
};

// Sales are stored oldest first and expected in reverse. The cards also cover the names that can
// no longer be looked up: a deleted book reads "Kasa" and a deleted customer "Müşteri". A note is
// appended only where the sale has one.
TEST_F(SatisHistoryScreenTest, CardsShowTheNewestSaleFirstWithWhereTheMoneyWent)
{
    const qint64 boya = material(QStringLiteral("Boya"), 50);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const CashBook silinen = book(QStringLiteral("Eski Kasa"));
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    const qint64 gone = customer(QStringLiteral("Giden Müşteri"));
    sell(merkez.id, std::nullopt, boya, 2, 75, at(3, 9, 5), QStringLiteral("Peşin"));
    sell(std::nullopt, ayse, boya, 1, 1234.5, at(4, 14, 30));
    sell(silinen.id, std::nullopt, boya, 1, 10, at(5, 8, 0));
    sell(std::nullopt, gone, boya, 1, 20, at(6, 18, 45), QStringLiteral("ay sonu"));
    // Deleted only after its sale is stored, so the sale remains while its book's name is gone.
    db().cash().deleteCashBook(*silinen.id);
    // A person with movements is refused by the directory; the row alone goes here.
    db().database().execute(QStringLiteral("DELETE FROM employees WHERE id = ?"), {gone});

    SatisHistoryScreen* screen = open();
    EXPECT_EQ(cards(screen),
              (QStringList{QStringLiteral("₺20,00 | Müşteri · 6 Mart 2026, 18:45 · ay sonu"),
                           QStringLiteral("₺10,00 | Kasa · 5 Mart 2026, 08:00"),
                           QStringLiteral("₺1.234,50 | Ayşe Yılmaz · 4 Mart 2026, 14:30"),
                           QStringLiteral("₺150,00 | Merkez · 3 Mart 2026, 09:05 · Peşin")}));
    EXPECT_TRUE(screen->list()->isVisibleTo(screen));
}

TEST_F(SatisHistoryScreenTest, WithoutSalesItSaysWhereTheyComeFrom)
{
    SatisHistoryScreen* screen = open();
    // The empty notice and the list take turns: one is visible exactly when the other is not.
    EXPECT_TRUE(findIn<QWidget>(screen, "salesEmpty")->isVisibleTo(screen));
    EXPECT_FALSE(screen->list()->isVisibleTo(screen));
}

TEST_F(SatisHistoryScreenTest, ADeletedCashSaleGivesBackItsMoneyAndStock)
{
    const qint64 boya = material(QStringLiteral("Boya"), 10);
    const qint64 firca = material(QStringLiteral("Fırça"), 10);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    Satis sale;
    sale.cashBookId = merkez.id;
    sale.totalAmount = 150;
    // Two lines, 2 x 50 and 5 x 10, make up the 150 and let the test see that every material of a
    // sale gets its stock back, not just the first.
    db().trade().insertSatis(sale, {SatisKalemi(boya, 2, 50), SatisKalemi(firca, 5, 10)});
    // The effect of the sale is pinned down first; otherwise the final 0 and 10 would also hold if
    // the sale had never moved anything.
    ASSERT_DOUBLE_EQ(balance(merkez), 150);
    ASSERT_DOUBLE_EQ(onHand(boya), 8);

    SatisHistoryScreen* screen = open();
    // The card's delete mark is the desktop's swipe.
    const QRect card = screen->list()->visualRect(screen->model()->index(0, 0));
    // The mark is painted by the delegate and is no widget of its own, so the click goes to the
    // viewport at the place the delegate computes from the card's rectangle.
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                      SatisCardDelegate::deleteRect(card).center());
    EXPECT_TRUE(ids(screen).isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Satış silindi"));
    EXPECT_TRUE(findIn<QWidget>(screen, "salesEmpty")->isVisibleTo(screen));
    // Nothing is gone before the grace period ends.
    EXPECT_EQ(DbProbe::count(QStringLiteral("satislar")), 1);

    // Reaching the end of the grace period runs the deletion, which removes the sale with its
    // lines and takes back its cash and stock movements.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(DbProbe::count(QStringLiteral("satislar")), 0);
    EXPECT_EQ(DbProbe::count(QStringLiteral("satis_kalemleri")), 0);
    EXPECT_DOUBLE_EQ(balance(merkez), 0);
    EXPECT_DOUBLE_EQ(onHand(boya), 10);
    EXPECT_DOUBLE_EQ(onHand(firca), 10);
    EXPECT_EQ(UndoService::pendingKeys(), QStringList());
}

TEST_F(SatisHistoryScreenTest, ADeletedSaleOnAccountTakesBackTheDebt)
{
    const qint64 boya = material(QStringLiteral("Boya"), 10);
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    const qint64 id = sell(std::nullopt, ayse, boya, 3, 40, at(3, 10, 0));
    SatisHistoryScreen* screen = open();
    screen->swipeDelete(id);
    // The pending key carries the sale's id, so deletions of different sales wait under different
    // keys.
    EXPECT_EQ(UndoService::pendingKeys(),
              QStringList{QStringLiteral("satis_") + QString::number(id)});
    timers->advance(UndoService::kGraceMs);
    // The customer had no other movement, so an empty list means that the debt itself is gone and
    // not merely balanced by a counter entry.
    EXPECT_TRUE(db().cari().getCariHareketler(ayse).isEmpty());
    EXPECT_DOUBLE_EQ(onHand(boya), 10);
}

TEST_F(SatisHistoryScreenTest, TakingADeletionBackPutsTheCardAtItsPlaceAndKeepsTheSale)
{
    const qint64 boya = material(QStringLiteral("Boya"), 50);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const qint64 oldest = sell(merkez.id, std::nullopt, boya, 1, 10, at(3, 9, 0));
    const qint64 middle = sell(merkez.id, std::nullopt, boya, 1, 20, at(4, 9, 0));
    const qint64 newest = sell(merkez.id, std::nullopt, boya, 1, 30, at(5, 9, 0));
    SatisHistoryScreen* screen = open();
    ASSERT_EQ(ids(screen), (QList<qint64>{newest, middle, oldest}));

    // The action works on the current card. The middle one is chosen because its return to row 1
    // shows that the order is restored, which a card put back at either end would not.
    screen->list()->setCurrentIndex(screen->model()->index(1, 0));
    screen->list()->findChild<QAction*>(QStringLiteral("saleDeleteAction"))->trigger();
    EXPECT_EQ(ids(screen), (QList<qint64>{newest, oldest}));
    // One millisecond before the deletion would run, the last moment at which it can still be
    // taken back.
    timers->advance(UndoService::kGraceMs - 1);
    SnackBar* bar = SnackBar::current(stack);
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    EXPECT_EQ(ids(screen), (QList<qint64>{newest, middle, oldest}));

    // The grace period had 1 ms left, so this passes its end: a deletion still waiting would run
    // now. All three sales remain, hence 10 + 20 + 30 in the book and 50 - 3 in stock.
    timers->advance(10'000);
    EXPECT_EQ(DbProbe::count(QStringLiteral("satislar")), 3);
    EXPECT_DOUBLE_EQ(balance(merkez), 60);
    EXPECT_DOUBLE_EQ(onHand(boya), 47);
}

// Drags the card from its middle by `by`, in a few steps, with the left button held.
void drag(QListView* list, int row, QPoint by)
{
    QWidget* viewport = list->viewport();
    const QPoint start = list->visualRect(list->model()->index(row, 0)).center();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held,
                          Qt::NoModifier);
        // sendEvent() delivers directly, so the list has handled each event before the next one is
        // sent.
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        // Multiplied before dividing, so rounding does not add up and the fourth move lands
        // exactly on start + by. A drag of -300 passes -75, -150 and -225.
        send(QEvent::MouseMove, start + by * step / 4, Qt::LeftButton);
    }
    // On a release the held buttons no longer include the one let go.
    send(QEvent::MouseButtonRelease, start + by, Qt::NoButton);
}

TEST_F(SatisHistoryScreenTest, SwipingACardFarEnoughToTheStartDeletesIt)
{
    const qint64 boya = material(QStringLiteral("Boya"), 50);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const qint64 older = sell(merkez.id, std::nullopt, boya, 1, 10, at(3, 9, 0));
    const qint64 newer = sell(merkez.id, std::nullopt, boya, 1, 20, at(4, 9, 0));
    SatisHistoryScreen* screen = open();
    // The distances are fractions of the viewport's width: at 600 pixels the short drag is 120 and
    // the far one 300.
    const int width = screen->list()->viewport()->width();
    struct Case {
        const char* name;
        QPoint by;
        QList<qint64> left;
    };
    // The cases share one screen and run in order. The three that must leave both cards come
    // first, as the last one deletes the card in row 0. "mostly down" goes as far sideways as the
    // deleting drag, so only its larger vertical part tells them apart.
    const Case cases[] = {
        {"short", QPoint(-width / 5, 0), {newer, older}},
        {"mostly down", QPoint(-width / 2, width), {newer, older}},
        {"towards the end", QPoint(width / 4, 0), {newer, older}},
        {"far to the start", QPoint(-width / 2, 4), {older}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(screen->list(), 0, c.by);
        EXPECT_EQ(ids(screen), c.left);
    }
    EXPECT_EQ(snack(), QStringLiteral("Satış silindi"));
    timers->advance(UndoService::kGraceMs);
    // Only the older sale is left, so the book falls from 30 to its 10.
    EXPECT_EQ(db().trade().getSatislar().size(), 1);
    EXPECT_DOUBLE_EQ(balance(merkez), 10);
}

TEST_F(SatisHistoryScreenTest, TimeIsWrittenWithTheTurkishMonthName)
{
    struct Case {
        QDateTime time;
        QString text;
    };
    // Hours and minutes are padded to two digits but the day is not, midnight reads 00:00, and the
    // month names include Turkish letters.
    const Case cases[] = {
        {QDateTime(QDate(2026, 1, 9), QTime(7, 5)), QStringLiteral("9 Ocak 2026, 07:05")},
        {QDateTime(QDate(2025, 8, 31), QTime(23, 59)), QStringLiteral("31 Ağustos 2025, 23:59")},
        {QDateTime(QDate(2026, 12, 1), QTime(0, 0)), QStringLiteral("1 Aralık 2026, 00:00")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurkishFormat::formatLongDateTimeMs(c.time.toMSecsSinceEpoch()), c.text);
    }
}

}  // namespace
