/*
 * Checks the quantity format and the critical rule alone, then the stock list over a real
 * database. Tests store materials and movements, open the list, act by mouse, key or direct call,
 * and compare the shown rows with the stored ones. A delete takes rows off the list at once but
 * reaches the database only after the timers pass the grace time. Lookups, export and printing
 * finish later, so their results are waited for.
 */
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "screens/stock/barcode_scan_screen.h"
#include "screens/stock/stock_fixture.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "support/modal_driver.h"
#include "support/spinner_before.h"
#include "support/pdf_probe.h"
#include "support/save_dialog_answer.h"
#include "widgets/selection_state.h"
#include "widgets/stok_format.h"

namespace {

class StokListScreenTest : public StockFixture {};

TEST(StokFormat, CriticalOnlyBelowALevelAboveZero)
{
    struct Case {
        double level;
        double balance;
        bool critical;
    };
    // The comparison is strict: at level 5 a balance of 4.999 is critical and 5 is not. Level 0
    // means no level is watched, so even -3 is not critical.
    for (const Case& c : {Case{5, 4.999, true}, Case{5, 5, false}, Case{0, -3, false},
                          Case{10, 9.5, true}, Case{10, 10, false}}) {
        StokMalzeme m(QStringLiteral("M"));
        m.criticalLevel = c.level;
        EXPECT_EQ(StokFormat::isCritical(m, c.balance), c.critical) << c.level << " " << c.balance;
    }
}

TEST(StokFormat, QuantitiesInTheTurkishForm)
{
    // The dot groups thousands and the comma starts the decimals.
    EXPECT_EQ(StokFormat::quantity(1234.5), QStringLiteral("1.234,5"));
    EXPECT_EQ(StokFormat::quantity(-5), QStringLiteral("-5"));
    // At most three decimals are kept and trailing zeros dropped: 2.0004 becomes 2, while 0.125
    // keeps all three.
    EXPECT_EQ(StokFormat::quantity(2.0004), QStringLiteral("2"));
    EXPECT_EQ(StokFormat::quantity(0.125), QStringLiteral("0,125"));
    // Without a unit no space is left behind the number.
    EXPECT_EQ(StokFormat::quantityWithUnit(3, QString()), QStringLiteral("3"));
    EXPECT_EQ(StokFormat::quantityWithUnit(3, QStringLiteral("kg")), QStringLiteral("3 kg"));
}

TEST_F(StokListScreenTest, TilesShowTheRawBalanceAndTheValuedWorth)
{
    const StokMalzeme cimento = material(QStringLiteral("Çimento"), QStringLiteral("torba"), 5);
    const StokMalzeme demir = material(QStringLiteral("Demir"), QStringLiteral("kg"));
    const StokMalzeme kum = material(QStringLiteral("Kum"));
    // 10 in at 4 each and 5.001 out leave 4.999, just under the critical level of 5. The worth is
    // 4.999 × 4 = 19.996, shown as ₺20,00.
    move(cimento, StokHareketTuru::giris, 10, 4);
    move(cimento, StokHareketTuru::cikis, 5.001);
    // Out past what is on hand: the balance goes negative, the valued quantity stops at 0.
    move(demir, StokHareketTuru::giris, 10, 5);
    // 10 - 15 gives the shown -5 kg. Its worth is 0, so the row carries no amount and the total is
    // that of Çimento alone.
    move(demir, StokHareketTuru::cikis, 15);
    StokListScreen* screen = openList();

    // By the Turkish alphabet, as the database orders names: "Ç" after "C", before "D".
    EXPECT_EQ(shown(screen), (QStringList{QStringLiteral("Çimento|4,999 torba  ·  ≈ ₺20,00"),
                                          QStringLiteral("Demir|-5 kg"), QStringLiteral("Kum|0")}));
    EXPECT_TRUE(StokFormat::isCritical(cimento, screen->balanceOf(*cimento.id)));
    // Kum has no movements and no critical level, so a balance of 0 is not critical.
    EXPECT_FALSE(StokFormat::isCritical(kum, screen->balanceOf(*kum.id)));
    // The total keeps the unrounded 19.996; only the label rounds it to two decimals.
    EXPECT_NEAR(screen->totalValue(), 19.996, 1e-9);
    EXPECT_TRUE(findIn<QWidget>(screen, "stokTotalCard")->isVisible());
    EXPECT_EQ(findIn<QLabel>(screen, "stokTotalValue")->text(), QStringLiteral("₺20,00"));
    keepPicture("stok_list.png");
}

TEST_F(StokListScreenTest, EmptyListOffersTheFirstMaterialAndNoExport)
{
    StokListScreen* screen = openList();
    EXPECT_TRUE(findIn<QWidget>(screen, "stokEmpty")->isVisible());
    // Export is hidden on an empty list, while selection mode stays in view but disabled.
    EXPECT_FALSE(findIn<QWidget>(screen, "stokExportButton")->isVisible());
    EXPECT_FALSE(findIn<QWidget>(screen, "enterSelectionButton")->isEnabled());
    QTest::mouseClick(findIn<QPushButton>(screen, "firstMaterialButton"), Qt::LeftButton);
    EXPECT_NE(qobject_cast<StokMalzemeEditor*>(stack->top()), nullptr);
}

TEST_F(StokListScreenTest, ThreeOrdersAndUndoLandsInTheSortedPlace)
{
    const StokMalzeme a = material(QStringLiteral("Alçı"));
    const StokMalzeme b = material(QStringLiteral("Boya"));
    const StokMalzeme c = material(QStringLiteral("Cam"));
    move(a, StokHareketTuru::giris, 1);
    move(b, StokHareketTuru::giris, 9);
    move(c, StokHareketTuru::giris, 4);
    StokListScreen* screen = openList();
    // Reads the model afresh at each call, so the same lambda serves before and after each change.
    const auto names = [&] {
        QStringList out;
        for (int row = 0; row < screen->model()->rowCount(); ++row) {
            out << screen->model()->at(row).name;
        }
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"Alçı", "Boya", "Cam"}));
    // Index 1 sorts by balance, largest first: 9, 4, 1.
    screen->setSortIndex(1);
    EXPECT_EQ(names(), (QStringList{"Boya", "Cam", "Alçı"}));
    screen->deleteOne(*b.id);
    EXPECT_EQ(names(), (QStringList{"Cam", "Alçı"}));
    EXPECT_EQ(snack(), QStringLiteral("Malzeme silindi"));
    SnackBar* bar = SnackBar::current(stack);
    ASSERT_TRUE(bar && bar->actionButton());
    QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    // Boya comes back at the top because its balance of 9 is the largest, not because rows return
    // at a fixed end.
    EXPECT_EQ(names(), (QStringList{"Boya", "Cam", "Alçı"}));
    // Passing twice the grace time shows that undo also cancelled the waiting delete: all three
    // materials are still stored.
    timers->advance(UndoService::kGraceMs * 2);
    EXPECT_EQ(stock().getStokMalzemeleri().size(), 3);
}

TEST_F(StokListScreenTest, BulkDeleteWaitsAndGeriAlLeavesTheDatabaseUntouched)
{
    const StokMalzeme a = material(QStringLiteral("Alçı"));
    const StokMalzeme b = material(QStringLiteral("Boya"));
    move(a, StokHareketTuru::giris, 3);
    StokListScreen* screen = openList();

    QTest::mouseClick(findIn<QToolButton>(screen, "enterSelectionButton"), Qt::LeftButton);
    ASSERT_TRUE(screen->selection()->isActive());
    // Selection mode hides the add button, and labels cannot be printed while nothing is ticked.
    EXPECT_FALSE(findIn<QWidget>(screen, "stok-add-fab")->isVisible());
    EXPECT_FALSE(findIn<QPushButton>(screen, "stokPrintLabelsButton")->isEnabled());
    QTest::mouseClick(findIn<QPushButton>(screen, "selectAllButton"), Qt::LeftButton);
    EXPECT_EQ(findIn<QLabel>(screen, "selectionCountLabel")->text(), QStringLiteral("2 seçili"));
    QTest::mouseClick(findIn<QPushButton>(screen, "deleteSelectedButton"), Qt::LeftButton);
    // The bulk delete ends selection mode and empties the list before anything is removed from the
    // database.
    EXPECT_FALSE(screen->selection()->isActive());
    EXPECT_EQ(screen->model()->rowCount(), 0);
    EXPECT_EQ(snack(), QStringLiteral("2 malzeme silindi"));
    // A reload meanwhile keeps them out.
    screen->load();
    EXPECT_EQ(screen->model()->rowCount(), 0);
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(screen->model()->rowCount(), 2);
    // The time at which the delete would have run is well past, so the materials and the movement
    // of Alçı must still be stored.
    timers->advance(UndoService::kGraceMs * 2);
    EXPECT_EQ(stock().getStokMalzemeleri().size(), 2);
    EXPECT_EQ(stock().getStokHareketleri(*a.id).size(), 1);

    // The second round ticks only Alçı and lets the time run out without undo. One full grace time
    // is enough, and the material's movements go with it.
    screen->selection()->setActive(true);
    screen->selection()->toggle(*a.id);
    screen->bulkDelete();
    timers->advance(UndoService::kGraceMs);
    const QList<StokMalzeme> left = stock().getStokMalzemeleri();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].id, b.id);
    EXPECT_TRUE(stock().getStokHareketleri(*a.id).isEmpty());
}

TEST_F(StokListScreenTest, CsvRowsFollowTheLoadedOrderNotTheShownOne)
{
    const StokMalzeme a = material(QStringLiteral("Alçı"), QStringLiteral("kg"), 2.5);
    // The name holds a semicolon, which is also the separator of the file.
    const StokMalzeme b = material(QStringLiteral("Boya; iç"), QStringLiteral("lt"));
    move(b, StokHareketTuru::giris, 1234.5);
    StokListScreen* screen = openList();
    // Shows Boya first, 1234.5 against 0, while the file below still starts with Alçı.
    screen->setSortIndex(1);
    SaveDialogAnswer answer(homeDir());
    QTest::mouseClick(findIn<QToolButton>(screen, "stokExportButton"), Qt::LeftButton);
    // The file is written off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }))
        << snack().toStdString();
    ASSERT_EQ(answer.asked.size(), 1) << snack().toStdString();
    EXPECT_EQ(answer.asked[0].title, QStringLiteral("Stok/Malzeme"));
    const QString path = answer.last();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Orvanta_Stok_")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file opens with the UTF-8 byte order mark; its three bytes are skipped before the text
    // is compared.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The semicolon in the name becomes a comma, so the row keeps its four fields. Quantities have
    // a decimal comma but no thousands dot, and a critical level of 0 is left blank.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              QStringLiteral("Malzeme;Birim;Mevcut Miktar;Kritik Seviye\n"
                             "Alçı;kg;0;2,5\n"
                             "Boya, iç;lt;1234,5;\n"));
    (void)a;
}

TEST_F(StokListScreenTest, UnknownScannedCodeLeadsToANewMaterialWithThatCode)
{
    StokListScreen* screen = openList();
    QTest::mouseClick(findIn<QToolButton>(screen, "stokScanButton"), Qt::LeftButton);
    auto* scan = qobject_cast<BarcodeScanScreen*>(stack->top());
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(findIn<QLabel>(scan, "pageTitle")->text(), QStringLiteral("Barkod ile Ara"));
    QString asked;
    // Set up before the code is entered, so that an answer is ready whenever the question appears.
    ModalDriver answer([&](QWidget* dialog) {
        asked = dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text();
        auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"));
        EXPECT_EQ(yes->text(), QStringLiteral("Yeni Malzeme Oluştur"));
        yes->click();
    });
    // The blanks around the code are cut: both the question and the editor's barcode field show
    // 869123.
    QTest::keyClicks(scan->codeField(), QStringLiteral(" 869123 "));
    QTest::keyClick(scan->codeField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<StokMalzemeEditor*>(stack->top()); }));
    EXPECT_EQ(asked, QStringLiteral("\"869123\" barkodlu bir malzeme bulunamadı. Bu barkodla yeni "
                                    "bir malzeme oluşturulsun mu?"));
    auto* editor = qobject_cast<StokMalzemeEditor*>(stack->top());
    EXPECT_EQ(findIn<QLineEdit>(editor, "stokBarkod")->text(), QStringLiteral("869123"));
    QTest::keyClicks(findIn<QLineEdit>(editor, "stokName"), QStringLiteral("Vida"));
    editor->save();
    // The list itself must be on top again, so neither the scan page nor the editor may remain
    // above it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == screen; }));
    // The list reads again off the UI thread after the save.
    (void)QTest::qWaitFor([&] { return !shown(screen).isEmpty(); });
    // The wait above can drop its result, because a list that is still empty fails here.
    EXPECT_EQ(shown(screen), QStringList{QStringLiteral("Vida|0")});
    EXPECT_EQ(stock().getStokMalzemeByBarkod(QStringLiteral("869123"))->name,
              QStringLiteral("Vida"));
}

TEST_F(StokListScreenTest, KnownScannedCodeOpensTheMaterialAskingForAMovement)
{
    StokMalzeme boya = material(QStringLiteral("Boya"));
    boya.barkod = QStringLiteral("BY-1");
    // The barcode is set after the insert, so it has to be written back before a lookup can find
    // it.
    stock().updateStokMalzeme(boya);
    StokListScreen* screen = openList();
    QString askedTitle;
    // The title is read before the cancel click, while the dialog is still there. Cancelling
    // leaves the material's page on the stack.
    ModalDriver answer([&](QWidget* dialog) {
        askedTitle = dialog->findChild<QLabel*>(QStringLiteral("hareketTuruTitle"))->text();
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    screen->lookUpCode(QStringLiteral("BY-1"));
    // Waits for the dialog's title, as the question about the movement comes after the page has
    // opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedTitle.isEmpty(); }));
    EXPECT_EQ(askedTitle, QStringLiteral("Boya"));
    auto* page = qobject_cast<StokScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->malzeme().id, boya.id);
}

TEST_F(StokListScreenTest, EnterOnACardTicksItWhileSelectingElseOpensIt)
{
    const StokMalzeme boya = material(QStringLiteral("Boya"));
    StokListScreen* screen = openList();
    auto* list = findIn<QListView>(screen, "stokList");
    // Enter acts on the current card, so one has to be made current first.
    list->setCurrentIndex(list->model()->index(0, 0));

    screen->selection()->setActive(true);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(screen->selection()->isSelected(*boya.id));
    // While selecting, Enter ticks the card and opens no page.
    EXPECT_EQ(stack->top(), screen);

    screen->selection()->setActive(false);
    QTest::keyClick(list, Qt::Key_Return);
    auto* page = qobject_cast<StokScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->malzeme().id, boya.id);
}

TEST_F(StokListScreenTest, LabelsForTheSelectionStoreCodesOnlyForACountAboveZero)
{
    const StokMalzeme a = material(QStringLiteral("Alçı"));
    StokMalzeme b = material(QStringLiteral("Boya"));
    b.barkod = QStringLiteral("BY-1");
    stock().updateStokMalzeme(b);
    StokListScreen* screen = openList();
    // Registered for the rest of the test, so jobs add up over the cases; each case therefore
    // compares with the count taken before its click.
    StockPrinting printing;
    struct Case {
        QString typed;
        int labels;  // on the sheet; 0 for none printed
    };
    // The order matters: the refused counts come first, while Alçı still has no barcode. Text that
    // is no number counts as 1, so "abc" prints 2 labels for the two materials, and 3 prints 6.
    for (const Case& c : {Case{"0", 0}, Case{"-2", 0}, Case{"abc", 2}, Case{"3", 6}}) {
        // Needed in each case, as a print that goes through ends selection mode.
        screen->selection()->setActive(true);
        screen->setSortIndex(2);
        QTest::mouseClick(findIn<QPushButton>(screen, "selectAllButton"), Qt::LeftButton);
        ModalDriver answer([&](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("labelCountTitle"))->text(),
                      QStringLiteral("2 Ürün için Etiket Yazdır"));
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("labelCountField"));
            EXPECT_EQ(field->text(), QStringLiteral("1"));
            field->setText(c.typed);
            dialog->findChild<QPushButton*>(QStringLiteral("labelCountPrint"))->click();
        });
        const qsizetype before = printing.dialogJobs.size();
        // The sheet is laid out off the window's thread, under the spinner.
        SpinnerBefore spinner([&] { return printing.dialogJobs.size() > before; });
        QTest::mouseClick(findIn<QPushButton>(screen, "stokPrintLabelsButton"), Qt::LeftButton);
        // Shows that the dialog really appeared. Without this the checks inside the driver might
        // never run and a count of 0 would pass unnoticed.
        ASSERT_FALSE(answer.seen().isEmpty()) << c.typed.toStdString();
        if (c.labels == 0) {
            EXPECT_EQ(printing.dialogJobs.size(), before) << c.typed.toStdString();
            EXPECT_TRUE(screen->selection()->isActive());
            // A refused count must not give the material a code.
            EXPECT_TRUE(stock().getStokMalzeme(*a.id)->barkod.isEmpty());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return printing.dialogJobs.size() == before + 1; }))
            << snack().toStdString();
        EXPECT_TRUE(spinner.shown());
        EXPECT_FALSE(screen->selection()->isActive());
        // The code is made and stored at the first print; the later case finds it and prints the
        // same one again.
        EXPECT_EQ(stock().getStokMalzeme(*a.id)->barkod, QStringLiteral("ORV000001"));
        const QVariantMap job = printing.dialogJobs.last();
        EXPECT_EQ(job.value(QStringLiteral("name")).toString(), QStringLiteral("Document"));
        const PdfProbe sheet(job.value(QStringLiteral("bytes")).toByteArray(), homeDir(),
                             QStringLiteral("sheet.pdf"));
        // In loaded order (by name), whatever the order shown.
        const QString text = sheet.text().simplified();
        // Half of the labels belong to each material: with 3 typed, 6 / 2 = 3 of each code. Boya
        // keeps the barcode it already had.
        EXPECT_EQ(text.count(QStringLiteral("ORV000001")), c.labels / 2);
        EXPECT_EQ(text.count(QStringLiteral("BY-1")), c.labels / 2);
        EXPECT_LT(text.indexOf(QStringLiteral("ORV000001")), text.indexOf(QStringLiteral("BY-1")));
    }
}

}  // namespace
