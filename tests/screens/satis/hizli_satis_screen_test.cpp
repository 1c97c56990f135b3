/*
 * Drives the counter sale screen through its real widgets and checks both what it shows and what
 * lands in the database. Tests seed materials, cash books and customers first, then push the
 * screen and wait for its load to end, because the lists are filled by that load. Clicks and typed
 * text go in through the small helpers of the test class; results come back from labels, the cart
 * and direct database reads. Widgets are found by object name, so those names are part of what the
 * screen must keep. The shelf is read again after a sale in the background, so checks on product
 * rows wait while checks on stored rows do not.
 */
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/remote_data_repository.h"
#include "screens/satis/cart_line_card.h"
#include "screens/satis/hizli_satis_screen.h"
#include "screens/stock/barcode_scan_screen.h"
#include "screens/satis/satis_history_screen.h"
#include "screens/shell/destination_pages.h"
#include "services/navigation_table.h"
#include "support/db_probe.h"
#include "support/modal_driver.h"
#include "utils/friendly_error.h"
#include "widgets/record_filter_proxy.h"
#include "satis_fixture.h"

namespace {

// Adds the counter's own helpers to the shared sales fixture. They look widgets up on each call
// instead of keeping pointers, so a test gets the current cards even after the cart has changed.
class HizliSatisScreenTest : public SatisFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since window and stack are used right after it. The
        // fixed size gives each test the same starting layout.
        SatisFixture::SetUp();
        window.resize(1000, 800);
        stack->resize(1000, 800);
    }

    // Pushes a new screen and waits until its load has ended. Seed the database before calling
    // this, or the lists will not hold the rows the test expects.
    HizliSatisScreen* open()
    {
        auto* screen = new HizliSatisScreen(*state);
        push(screen);
        // EXPECT rather than ASSERT, because an ASSERT can only return from a void function. After
        // a timeout the failure is recorded but the test carries on with a screen that is still
        // loading.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }

    static QListView* products(HizliSatisScreen* screen)
    {
        return screen->findChild<QListView*>(QStringLiteral("productList"));
    }
    // The cart's cards in the order shown.
    static QList<CartLineCard*> cards(HizliSatisScreen* screen)
    {
        QList<CartLineCard*> out;
        auto* scroll = screen->findChild<QScrollArea*>(QStringLiteral("cartLines"));
        QLayout* column = scroll->widget()->layout();
        for (int i = 0; i < column->count(); ++i) {
            // Layout items that hold no widget, such as a stretch, give a null pointer here, which
            // qobject_cast passes on as null, so they are skipped along with widgets of other
            // types.
            if (auto* card = qobject_cast<CartLineCard*>(column->itemAt(i)->widget())) {
                out.append(card);
            }
        }
        return out;
    }
    // Searches inside the one card, because each line of the cart has a field of this same name.
    static QLineEdit* quantityOf(CartLineCard* card)
    {
        return card->findChild<QLineEdit*>(QStringLiteral("cartLineQuantity"));
    }
    static QLineEdit* priceOf(CartLineCard* card)
    {
        return card->findChild<QLineEdit*>(QStringLiteral("cartLinePrice"));
    }
    // The label must exist: a wrong name gives a null pointer that is used at once.
    static QString text(HizliSatisScreen* screen, const char* label)
    {
        return screen->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    // Whether the page of that name is the one its pane shows.
    static bool shows(QWidget* screen, const char* page)
    {
        // isVisibleTo asks whether the page would be seen if the screen were, so the answer does
        // not depend on the window being on display. A page that does not exist cannot be asked
        // about here; check findChild for null instead.
        return screen->findChild<QWidget*>(QString::fromLatin1(page))->isVisibleTo(screen);
    }
    // Callers read the database and the message straight after this, so they rely on the sale
    // being stored or refused before the click returns. A click on a disabled button does nothing.
    void completeSale(HizliSatisScreen* screen)
    {
        QTest::mouseClick(findIn<QPushButton>(screen, "completeButton"), Qt::LeftButton);
    }
    // Picks an entry as a user would. The ASSERT leaves only this helper when the text is missing;
    // the calling test goes on with the old choice.
    void choose(HizliSatisScreen* screen, const char* comboName, const QString& text)
    {
        auto* combo = findIn<QComboBox>(screen, comboName);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand for any slot that listens to it.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Subtitle of the product row of that name.
    static QString productInfo(HizliSatisScreen* screen, const QString& name)
    {
        // The row's second column carries the subtitle with the stock and the price.
        return rowOf(products(screen), name).siblingAtColumn(1).data().toString();
    }
};

// Follows one cart through adding, typing and removing, and checks the total after each change.
TEST_F(HizliSatisScreenTest, AddingAMaterialAgainRaisesItsOneLine)
{
    material(QStringLiteral("Vida"), 10, 2.5);
    material(QStringLiteral("Dübel"), 10, 0);
    HizliSatisScreen* screen = open();
    EXPECT_TRUE(shows(screen, "cartEmpty"));
    EXPECT_FALSE(findIn<QPushButton>(screen, "completeButton")->isEnabled());

    clickRow(products(screen), QStringLiteral("Vida"));
    clickRow(products(screen), QStringLiteral("Dübel"));
    clickRow(products(screen), QStringLiteral("Vida"));
    // These pointers serve only up to the click that removes a line. After it the cards are asked
    // for again, since the removed one may be gone.
    const QList<CartLineCard*> lines = cards(screen);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(shows(screen, "cartEmpty"));
    EXPECT_EQ(quantityOf(lines[0])->text(), QStringLiteral("2"));
    EXPECT_EQ(priceOf(lines[0])->text(), QStringLiteral("2,5"));
    // A material sold at 0 starts without a price.
    EXPECT_EQ(quantityOf(lines[1])->text(), QStringLiteral("1"));
    EXPECT_EQ(priceOf(lines[1])->text(), QString());
    // Two at 2,5 make 5,00. The second line has no price yet and adds nothing to the total, nor
    // does it keep the sale from being completed.
    EXPECT_EQ(lines[0]->findChild<QLabel*>(QStringLiteral("cartLineAmount"))->text(),
              QStringLiteral("₺5,00"));
    EXPECT_EQ(text(screen, "cartTotal"), QStringLiteral("₺5,00"));
    EXPECT_TRUE(findIn<QPushButton>(screen, "completeButton")->isEnabled());

    // Typing refreshes the amounts at once.
    retype(priceOf(lines[1]), QStringLiteral("1,25"));
    // 5,00 from the first line plus 1 × 1,25 from the second.
    EXPECT_EQ(text(screen, "cartTotal"), QStringLiteral("₺6,25"));

    QTest::mouseClick(lines[0]->findChild<QWidget*>(QStringLiteral("cartLineRemove")),
                      Qt::LeftButton);
    ASSERT_EQ(cards(screen).size(), 1);
    EXPECT_EQ(screen->cart().lines()[0].material.name, QStringLiteral("Dübel"));
    EXPECT_EQ(text(screen, "cartTotal"), QStringLiteral("₺1,25"));
}

// An add must raise the quantity as typed, fraction included, and the stored sale must take the
// same amount from stock as the field shows.
TEST_F(HizliSatisScreenTest, ATypedQuantityRaisedByAnAddIsSoldAsShown)
{
    struct Case {
        QString typed;
        QString shown;
        double sold;
    };
    // Each add puts 1 on top of the typed text: 1,5 becomes 2,5 and 0,125 becomes 1,125. These
    // fractions are exact in binary, so no rounding blurs the comparison with the stock.
    const Case cases[] = {
        {QStringLiteral("1,5"), QStringLiteral("2,5"), 2.5},
        {QStringLiteral("0,125"), QStringLiteral("1,125"), 1.125},
    };
    const qint64 demir = material(QStringLiteral("Demir"), 100, 10);
    // Cash is the payment at the start and needs a book, so without this one the sales would be
    // refused.
    book(QStringLiteral("Merkez"));
    HizliSatisScreen* screen = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        clickRow(products(screen), QStringLiteral("Demir"));
        ASSERT_EQ(cards(screen).size(), 1);
        retype(quantityOf(cards(screen)[0]), c.typed);
        clickRow(products(screen), QStringLiteral("Demir"));
        EXPECT_EQ(quantityOf(cards(screen)[0])->text(), c.shown);
        // Read anew in each round because the stock carries over: 100 before the first sale, 97,5
        // before the second.
        const double before = onHand(demir);
        completeSale(screen);
        EXPECT_DOUBLE_EQ(before - onHand(demir), c.sold);
        // The emptied cart is also what lets the next round begin with a single new line.
        EXPECT_TRUE(cards(screen).isEmpty());
    }
}

// Runs each bad input on a screen of its own over one shared database. No case may store a sale,
// so the count of sales has to stay 0 through the whole loop.
TEST_F(HizliSatisScreenTest, RefusalsAreShownAndStoreNothing)
{
    struct Case {
        const char* name;
        // Whether a cash book exists when the screen loads.
        bool withBook;
        QString quantity;
        QString price;
        QString message;
        // The field the refusal reveals, when it names one.
        const char* focused = nullptr;
    };
    // The last case multiplies 10^11 by 10^12, which is 10^23 lira or 10^25 kuruş. That is past a
    // 64-bit integer, whose limit is about 9,2 × 10^18, and past the whole numbers a double can
    // hold exactly.
    const Case cases[] = {
        {"empty quantity", true, QString(), QStringLiteral("5"),
         QStringLiteral("Miktar sıfırdan büyük olmalı.")},
        {"negative price", true, QStringLiteral("1"), QStringLiteral("-2"),
         QStringLiteral("Birim fiyat negatif olamaz.")},
        {"no cash book", false, QStringLiteral("1"), QStringLiteral("5"),
         QStringLiteral("Nakit tahsilat için bir kasa seçin.")},
        // Text that is no number is never sold as 0.
        {"price no number", true, QStringLiteral("1"), QStringLiteral("12a"),
         QStringLiteral("Geçerli bir birim fiyat girin."), "cartLinePrice"},
        {"price in another notation", true, QStringLiteral("1"), QStringLiteral("1,234.56"),
         QStringLiteral("Geçerli bir birim fiyat girin."), "cartLinePrice"},
        {"quantity no number", true, QStringLiteral("2 adet"), QStringLiteral("5"),
         QStringLiteral("Geçerli bir miktar girin."), "cartLineQuantity"},
        // Beyond what a kuruş-exact amount holds.
        {"line beyond kuruş", true, QStringLiteral("100.000.000.000"),
         QStringLiteral("1.000.000.000.000"), QStringLiteral("Satış tutarı çok büyük.")},
    };
    material(QStringLiteral("Kablo"), 3, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Books outlive a case, so one is added only when none is there. The first case creates
        // it, the second reuses it, the third deletes it, the fourth creates it again and the rest
        // reuse that one.
        if (c.withBook && DbProbe::count(QStringLiteral("cash_books")) == 0) {
            book(QStringLiteral("Merkez"));
        }
        if (!c.withBook) {
            DatabaseHelper::instance().database().execute(QStringLiteral("DELETE FROM cash_books"));
        }
        // Opened after the books are arranged, because the choice of books is filled while the
        // screen loads.
        HizliSatisScreen* screen = open();
        clickRow(products(screen), QStringLiteral("Kablo"));
        retype(quantityOf(cards(screen)[0]), c.quantity);
        retype(priceOf(cards(screen)[0]), c.price);
        completeSale(screen);
        EXPECT_EQ(snack(), c.message);
        // Checked in the database itself, so a refusal that shows its message but still writes a
        // row would fail here.
        EXPECT_EQ(DbProbe::count(QStringLiteral("satislar")), 0);
        ASSERT_EQ(cards(screen).size(), 1);
        // The cart keeps what was typed.
        EXPECT_EQ(quantityOf(cards(screen)[0])->text(), c.quantity);
        EXPECT_EQ(priceOf(cards(screen)[0])->text(), c.price);
        if (c.focused) {
            // A widget's own focusWidget gives the child that last asked for focus, even when the
            // window is not active, so this works on a machine where the test window never gets
            // the keyboard.
            ASSERT_NE(screen->focusWidget(), nullptr);
            EXPECT_EQ(screen->focusWidget()->objectName(), QLatin1String(c.focused));
        }
        // Takes this case's screen off the stack so the next case starts from a new one with an
        // empty cart.
        stack->pop();
    }
}

// Stock is no limit at the counter: selling 5 of 2 leaves -3, and 5 × 150 gives the 750 that goes
// into the book.
TEST_F(HizliSatisScreenTest, ACashSaleBeyondTheStockIsStoredAndShownAfterTheReload)
{
    const qint64 cimento = material(QStringLiteral("Çimento"), 2, 150);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    book(QStringLiteral("Şube"));
    HizliSatisScreen* screen = open();
    EXPECT_EQ(productInfo(screen, QStringLiteral("Çimento")),
              QStringLiteral("2 adet mevcut  ·  ₺150,00"));
    // With two books on offer one is already chosen, so a cash sale needs no extra click.
    EXPECT_EQ(findIn<QComboBox>(screen, "cashBookChoice")->currentText(), QStringLiteral("Merkez"));

    clickRow(products(screen), QStringLiteral("Çimento"));
    retype(quantityOf(cards(screen)[0]), QStringLiteral("5"));
    // The blanks around the note must be gone in the stored cash entry, which is compared with the
    // bare text below.
    findIn<QLineEdit>(screen, "saleNote")->setText(QStringLiteral("  Ahmet usta  "));
    completeSale(screen);

    EXPECT_EQ(snack(), QStringLiteral("Satış tamamlandı — ₺750,00"));
    // The counter reads its shelf again off the UI thread after the sale.
    (void)QTest::qWaitFor(
        [&] { return productInfo(screen, QStringLiteral("Çimento")).startsWith(u"-3 adet"); });
    // The result of the wait is dropped on purpose of this check: after a timeout the comparison
    // fails and prints the subtitle that was really there.
    EXPECT_EQ(productInfo(screen, QStringLiteral("Çimento")),
              QStringLiteral("-3 adet mevcut  ·  ₺150,00"));
    EXPECT_DOUBLE_EQ(onHand(cimento), -3);
    const QList<CashEntry> entries = db().cash().getCashEntries(*merkez.id);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_DOUBLE_EQ(entries[0].amount, 750);
    EXPECT_TRUE(entries[0].isIncome);
    EXPECT_EQ(entries[0].category, QStringLiteral("Satış"));
    EXPECT_EQ(entries[0].note, QStringLiteral("Ahmet usta"));
    // A cash sale leaves no movement on a customer account.
    EXPECT_EQ(DbProbe::count(QStringLiteral("cari_hareketleri")), 0);

    // The cart and the note are emptied; the payment and the book stay for the next sale.
    EXPECT_TRUE(screen->cart().isEmpty());
    EXPECT_TRUE(shows(screen, "cartEmpty"));
    EXPECT_EQ(findIn<QLineEdit>(screen, "saleNote")->text(), QString());
    EXPECT_EQ(text(screen, "cartTotal"), QStringLiteral("₺0,00"));
    EXPECT_TRUE(findIn<QPushButton>(screen, "payNakit")->isChecked());
    EXPECT_EQ(findIn<QComboBox>(screen, "cashBookChoice")->currentText(), QStringLiteral("Merkez"));
    EXPECT_EQ(findIn<QPushButton>(screen, "completeButton")->text(),
              QStringLiteral("Satışı Tamamla"));
}

// Both choices stay set on the screen while the payment is switched, so each sale has to store
// just the one that belongs to its payment: a book for cash, a customer for on account.
TEST_F(HizliSatisScreenTest, EachPaymentStoresOnlyItsOwnChoice)
{
    material(QStringLiteral("Boya"), 10, 40);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    HizliSatisScreen* screen = open();
    auto* customers = findIn<QComboBox>(screen, "customerChoice");
    EXPECT_FALSE(customers->isVisibleTo(screen));

    // A customer picked under "Veresiye", then sold for cash.
    QTest::mouseClick(findIn<QPushButton>(screen, "payVeresiye"), Qt::LeftButton);
    EXPECT_TRUE(customers->isVisibleTo(screen));
    EXPECT_FALSE(findIn<QComboBox>(screen, "cashBookChoice")->isVisibleTo(screen));
    choose(screen, "customerChoice", QStringLiteral("Ayşe Yılmaz"));
    QTest::mouseClick(findIn<QPushButton>(screen, "payNakit"), Qt::LeftButton);
    clickRow(products(screen), QStringLiteral("Boya"));
    // Sold while the customer picked a moment ago is still set in the hidden box. The stored cash
    // sale must come out without a customer.
    completeSale(screen);

    // Then on account to the same customer, still chosen.
    QTest::mouseClick(findIn<QPushButton>(screen, "payVeresiye"), Qt::LeftButton);
    EXPECT_EQ(customers->currentText(), QStringLiteral("Ayşe Yılmaz"));
    clickRow(products(screen), QStringLiteral("Boya"));
    clickRow(products(screen), QStringLiteral("Boya"));
    completeSale(screen);
    EXPECT_EQ(snack(), QStringLiteral("Satış tamamlandı — ₺80,00"));

    const QList<Satis> sales = db().trade().getSatislar();
    ASSERT_EQ(sales.size(), 2);
    // The sales are told apart by payment, so the order in which the list returns them does not
    // matter.
    const Satis& onAccount = sales[0].odemeTuru == SatisOdemeTuru::veresiye ? sales[0] : sales[1];
    const Satis& cash = sales[0].odemeTuru == SatisOdemeTuru::nakit ? sales[0] : sales[1];
    EXPECT_EQ(cash.cashBookId, merkez.id);
    EXPECT_EQ(cash.customerId, std::nullopt);
    EXPECT_EQ(onAccount.customerId, ayse);
    EXPECT_EQ(onAccount.cashBookId, std::nullopt);
    // One entry, from the cash sale alone: the sale on account must not touch the book.
    EXPECT_EQ(db().cash().getCashEntries(*merkez.id).size(), 1);
    const QList<CariHareket> debts = db().cari().getCariHareketler(ayse);
    ASSERT_EQ(debts.size(), 1);
    EXPECT_EQ(debts[0].tur, CariHareketTuru::borc);
    // Two pieces at 40 make a debt of 80.
    EXPECT_DOUBLE_EQ(debts[0].amount, 80);
    EXPECT_EQ(debts[0].note, QStringLiteral("Hızlı Satış (veresiye)"));

    // On account without a customer.
    customers->setCurrentIndex(-1);
    // The choice is cleared by hand because choose() insists on an index of 0 or more. The payment
    // is still on account from the sale before, so the missing customer is what stops this one.
    emit customers->activated(-1);
    clickRow(products(screen), QStringLiteral("Boya"));
    completeSale(screen);
    EXPECT_EQ(snack(), QStringLiteral("Veresiye satış için bir müşteri seçin."));
}

// A shelf that cannot be read says why in the page's place: the spinner does not turn on for
// ever behind a message that goes.
TEST_F(HizliSatisScreenTest, AShelfThatCannotBeReadShowsWhyInsteadOfTheSpinner)
{
    material(QStringLiteral("Boya"), 10, 40);
    db().database().executeScript(
        QStringLiteral("ALTER TABLE stok_bakiyeleri RENAME TO stok_bakiyeleri_kayip"));
    auto* screen = new HizliSatisScreen(*state);
    push(screen);
    // isLoading has to end after a failed read too; otherwise this wait runs out and stops the
    // test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    EXPECT_TRUE(shows(screen, "hizliSatisError"));
    EXPECT_FALSE(shows(screen, "loadingPage"));
    EXPECT_FALSE(shows(screen, "productPane"));
}

// The failure's page is not a dead end: "Tekrar Dene" reads the shelf again, and once the
// database answers the products, books and customers are there to sell with.
TEST_F(HizliSatisScreenTest, AShelfThatCouldNotBeReadIsReadAgainOnTekrarDene)
{
    material(QStringLiteral("Boya"), 10, 40);
    book(QStringLiteral("Merkez"));
    customer(QStringLiteral("Ayşe Kaya"));
    db().database().executeScript(
        QStringLiteral("ALTER TABLE stok_bakiyeleri RENAME TO stok_bakiyeleri_kayip"));
    auto* screen = new HizliSatisScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    auto* retry = screen->findChild<QPushButton*>(QStringLiteral("hizliSatisErrorRetry"));
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(retry->isVisibleTo(screen));
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));

    // Still failing: the spinner, then the reason again with its button.
    const QPointer<QPushButton> first(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    // The wait needs the first button to be destroyed. Without that condition the old button,
    // still visible right after the click, could satisfy it before the second read had even
    // failed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* again = screen->findChild<QPushButton*>(QStringLiteral("hizliSatisErrorRetry"));
        return !first && again && again->isVisibleTo(screen);
    }));
    EXPECT_FALSE(shows(screen, "productPane"));

    db().database().executeScript(
        QStringLiteral("ALTER TABLE stok_bakiyeleri_kayip RENAME TO stok_bakiyeleri"));
    // Looked up again, because the second failure built a new button and the earlier pointer no
    // longer leads anywhere.
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("hizliSatisErrorRetry")),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(screen, "productPane"); }));
    // Asks findChild directly, since the error page should be gone and shows() would use a null
    // pointer.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("hizliSatisError")), nullptr);
    EXPECT_TRUE(rowOf(products(screen), QStringLiteral("Boya")).isValid());
    EXPECT_EQ(findIn<QComboBox>(screen, "cashBookChoice")->currentText(), QStringLiteral("Merkez"));
    EXPECT_GE(findIn<QComboBox>(screen, "customerChoice")->findText(QStringLiteral("Ayşe Kaya")),
              0);
}

// A sale is stored whole or not at all. The trigger refuses the cash entry, and the sale, its
// lines and the stock change must then be absent as well.
TEST_F(HizliSatisScreenTest, AFailedCompletionTellsWhyAndKeepsEverything)
{
    const qint64 boya = material(QStringLiteral("Boya"), 10, 40);
    book(QStringLiteral("Merkez"));
    HizliSatisScreen* screen = open();
    clickRow(products(screen), QStringLiteral("Boya"));
    retype(quantityOf(cards(screen)[0]), QStringLiteral("3"));
    findIn<QLineEdit>(screen, "saleNote")->setText(QStringLiteral("Peşin"));
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cash_entries "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    completeSale(screen);

    // RAISE(ABORT) in a trigger makes SQLite report a constraint error, so the expected sentence
    // is built from that code and not from the text the trigger raises.
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_EQ(DbProbe::count(QStringLiteral("satislar")), 0);
    EXPECT_EQ(DbProbe::count(QStringLiteral("satis_kalemleri")), 0);
    EXPECT_DOUBLE_EQ(onHand(boya), 10);
    ASSERT_EQ(cards(screen).size(), 1);
    EXPECT_EQ(quantityOf(cards(screen)[0])->text(), QStringLiteral("3"));
    EXPECT_EQ(findIn<QLineEdit>(screen, "saleNote")->text(), QStringLiteral("Peşin"));
    EXPECT_TRUE(findIn<QPushButton>(screen, "completeButton")->isEnabled());

    // The same cart goes through once the database takes it.
    db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
    completeSale(screen);
    // 3 × 40 gives 120,00, and the stock goes from 10 to 7 only now. The refused attempt must not
    // have been counted.
    EXPECT_EQ(snack(), QStringLiteral("Satış tamamlandı — ₺120,00"));
    EXPECT_DOUBLE_EQ(onHand(boya), 7);
}

TEST_F(HizliSatisScreenTest, OnAClientTheSaleStaysInThisMachinesDatabase)
{
    const qint64 vida = material(QStringLiteral("Vida"), 10, 3);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    // An office machine that never answers: nothing of the counter goes there.
    DataRepository::setInstance(
        std::make_shared<RemoteDataRepository>(QStringLiteral("http://127.0.0.1:9")));
    // The materials and the book were stored before the repository was swapped. A load or sale
    // that went through the remote one would get no answer, so a finished sale and a stock of 9
    // show that the local database was used.
    HizliSatisScreen* screen = open();
    clickRow(products(screen), QStringLiteral("Vida"));
    completeSale(screen);
    EXPECT_EQ(snack(), QStringLiteral("Satış tamamlandı — ₺3,00"));
    EXPECT_EQ(db().cash().getCashEntries(*merkez.id).size(), 1);
    EXPECT_DOUBLE_EQ(onHand(vida), 9);
    (void)QTest::qWaitFor(
        [&] { return productInfo(screen, QStringLiteral("Vida")).startsWith(u"9 adet"); });
    EXPECT_EQ(productInfo(screen, QStringLiteral("Vida")),
              QStringLiteral("9 adet mevcut  ·  ₺3,00"));
}

TEST_F(HizliSatisScreenTest, SearchFoldsTurkishLettersAndSaysWhenNothingMatches)
{
    material(QStringLiteral("İNŞAAT DEMİRİ"), 5);
    material(QStringLiteral("Çivi"), 5);
    HizliSatisScreen* screen = open();
    auto* search = findIn<QLineEdit>(screen, "productSearch");
    struct Case {
        QString typed;
        QStringList shown;
    };
    // Covers a lower-case i against the dotted capital İ, blanks around the text, and plain
    // letters for Ç and i. Empty text brings both rows back, Çivi first although it was seeded
    // second.
    const Case cases[] = {
        {QStringLiteral("demir"), {QStringLiteral("İNŞAAT DEMİRİ")}},
        {QStringLiteral(" İnşaat "), {QStringLiteral("İNŞAAT DEMİRİ")}},
        {QStringLiteral("CIVI"), {QStringLiteral("Çivi")}},
        {QString(), {QStringLiteral("Çivi"), QStringLiteral("İNŞAAT DEMİRİ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        search->setText(c.typed);
        QStringList shown;
        // Read from the proxy straight after the text is set, so the filter has to apply at once
        // and not after a delay.
        for (int row = 0; row < screen->productProxy()->rowCount(); ++row) {
            shown << screen->productProxy()->index(row, 0).data().toString();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(shows(screen, "productList"));
    }
    search->setText(QStringLiteral("boru"));
    EXPECT_TRUE(shows(screen, "noProductMatch"));
    EXPECT_FALSE(shows(screen, "productList"));
}

TEST_F(HizliSatisScreenTest, WithoutMaterialsTheProductPaneSaysWhereToAddThem)
{
    // Nothing is seeded here. This page is a different one from noProductMatch, which is for a
    // search that hides existing products.
    HizliSatisScreen* screen = open();
    EXPECT_TRUE(shows(screen, "noProducts"));
}

TEST_F(HizliSatisScreenTest, AScannedCodeAddsItsMaterialEvenWhenTheSearchHidesIt)
{
    // This code is the beginning of the other one, 86900011, so a lookup by prefix could pick the
    // wrong material; only an exact match passes.
    material(QStringLiteral("Ampul"), 4, 30, QStringLiteral("8690001"));
    material(QStringLiteral("Priz"), 4, 20, QStringLiteral("86900011"));
    HizliSatisScreen* screen = open();
    findIn<QLineEdit>(screen, "productSearch")->setText(QStringLiteral("priz"));

    // The scan page is pushed over the counter; Enter answers its code and closes it.
    const auto scanPage = [&]() {
        QTest::mouseClick(findIn<QPushButton>(screen, "scanButton"), Qt::LeftButton);
        auto* page = qobject_cast<BarcodeScanScreen*>(stack->currentWidget());
        // The lambda returns a value, so it can only EXPECT; its callers check for null before
        // they use the page.
        EXPECT_NE(page, nullptr);
        return page;
    };
    const auto scan = [&](const QString& code) {
        BarcodeScanScreen* page = scanPage();
        ASSERT_NE(page, nullptr);
        QTest::keyClicks(page->codeField(), code);
        QTest::keyClick(page->codeField(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return stack->currentWidget() == screen; }));
        // Lets events posted while the page closed run before the cart is read.
        QCoreApplication::processEvents();
    };
    scan(QStringLiteral("8690001"));
    ASSERT_EQ(screen->cart().lines().size(), 1);
    EXPECT_EQ(screen->cart().lines()[0].material.name, QStringLiteral("Ampul"));
    scan(QStringLiteral("8690001"));
    EXPECT_EQ(screen->cart().lines()[0].quantityText, QStringLiteral("2"));

    scan(QStringLiteral("X1"));
    EXPECT_EQ(snack(), QStringLiteral("\"X1\" barkodlu bir ürün bulunamadı."));
    EXPECT_EQ(screen->cart().lines().size(), 1);

    // Going back from the page, or a blank code, changes nothing.
    if (SnackBar* bar = SnackBar::current(stack)) {
        // The message about X1 may still be up. It is dismissed so that the empty message at the
        // end proves the steps in between showed none.
        bar->dismiss();
    }
    BarcodeScanScreen* page = scanPage();
    ASSERT_NE(page, nullptr);
    QTest::keyClicks(page->codeField(), QStringLiteral("   "));
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // A blank code is not an answer, so the page stays open and has to be closed by other means.
    EXPECT_EQ(stack->currentWidget(), page);
    stack->closePage(page);
    QCoreApplication::processEvents();
    EXPECT_EQ(stack->currentWidget(), screen);
    EXPECT_EQ(screen->cart().lines()[0].quantityText, QStringLiteral("2"));
    EXPECT_EQ(snack(), QString());
}

TEST_F(HizliSatisScreenTest, PanesStandSideBySideOnlyAboveTheirWidth)
{
    material(QStringLiteral("Vida"), 1);
    HizliSatisScreen* screen = open();
    auto* productPane = findIn<QWidget>(screen, "productPane");
    auto* cartPane = findIn<QWidget>(screen, "cartPane");
    QWidget* content = productPane->parentWidget();
    // The width the screen needs around its content. Adding it to a wanted content width gives the
    // size to set, so the limit can be tested to the pixel.
    const int margins = screen->width() - content->width();
    struct Case {
        int contentWidth;
        bool sideBySide;
    };
    // 760 is the last width with the panes stacked and 761 the first with them side by side. 1200
    // then checks that the layout finds its way back from stacked.
    for (const Case c : {Case{761, true}, Case{760, false}, Case{1200, true}}) {
        SCOPED_TRACE(c.contentWidth);
        stack->resize(c.contentWidth + margins, 900);
        window.resize(c.contentWidth + margins, 900);
        QCoreApplication::processEvents();
        // Stops here if the resize did not give the exact width, as the checks below would then
        // test some other case.
        ASSERT_EQ(content->width(), c.contentWidth);
        EXPECT_EQ(screen->isSideBySide(), c.sideBySide);
        if (c.sideBySide) {
            // right() is the last pixel inside the pane, x + width - 1, so the strict comparison
            // still allows panes that touch.
            EXPECT_LT(productPane->geometry().right(), cartPane->x());
            // Side by side the widths stand at 6 to 5, about 1,2; the tolerance leaves room for
            // whole-pixel rounding.
            EXPECT_NEAR(double(productPane->width()) / cartPane->width(), 6.0 / 5.0, 0.05);
        } else {
            EXPECT_LT(productPane->geometry().bottom(), cartPane->y());
            // Stacked, the cart lies below the products and takes about 55 percent of the height.
            EXPECT_NEAR(double(cartPane->height()) / content->height(), 0.55, 0.04);
        }
    }
}

// Goes the way the sidebar does: finds the destination by its id and has the page built for it,
// instead of constructing the screen directly.
TEST_F(HizliSatisScreenTest, TheDestinationOpensTheCounterAndItsHistory)
{
    QWidget* page = nullptr;
    for (const SidebarGroup& group : NavigationTable::sidebarGroups(true, true)) {
        for (const SidebarDestination& destination : group.destinations) {
            if (destination.id == QStringLiteral("satis")) {
                page = DestinationPages::buildScreen(destination, state.get());
            }
        }
    }
    // The page is still null when no group holds the id, and the cast gives null for another type
    // of screen too, so the next check covers both.
    auto* screen = qobject_cast<HizliSatisScreen*>(page);
    ASSERT_NE(screen, nullptr);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    QTest::mouseClick(findIn<QPushButton>(screen, "historyButton"), Qt::LeftButton);
    EXPECT_NE(qobject_cast<SatisHistoryScreen*>(stack->top()), nullptr);
}

}  // namespace
