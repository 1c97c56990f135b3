/*
 * Runs the cash screen's exports through the real widgets and checks the results that reach the
 * user: a PDF, a CSV file, a category summary sheet and a template page that prints its own PDF. A
 * test first stores a book and its entries in the database, then opens the screen on it, triggers
 * a menu action by its object name and waits for the sheet, file or message that follows. The
 * searched book lets tests tell an export of the whole ledger from one of the filtered view. Where
 * a PDF's name is needed, a fake clock makes it predictable.
 */
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/report_fonts.h"
#include "screens/cash/cash_export_button.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/category_summary_sheet.h"
#include "screens/cash/ledger_model.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/reports/report_template_builder_screen.h"
#include "screens/reports/template_card_delegate.h"
#include "screens/reports/template_card_model.h"
#include "screens/reports/template_card_view.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/report_template_service.h"
#include "support/fake_clock.h"
#include "support/pdf_probe.h"
#include "support/recording_share_channel.h"
#include "support/save_dialog_answer.h"
#include "utils/app_paths.h"
#include "utils/turkish_format.h"
#include "widgets/tap_row.h"

namespace {

// Both the entries' timestamps and the fake clocks start from this moment, so entries lie a known
// number of days before the export.
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 15));

// An amount in kuruş as the cash CSV writes it, for a Turkish spreadsheet: -1250 → "-12,50".
QString csvAmount(qint64 kurus)
{
    // QString::number ignores the locale and writes no thousands separators, so swapping the point
    // is enough: 100000 → "1000.00" → "1000,00".
    return QString::number(kurus / 100.0, 'f', 2).replace(u'.', u',');
}

// Adds cash helpers to the app-state page fixture: they store entries, open a loaded screen,
// trigger its actions and wait for the dialogs. Window, stack and database access are inherited.
class CashExportsTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // The screen a new user sees: a 1280 × 720 window.
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }

    // Writes straight to the database, so the tests call it before opening the screen that is to
    // load the entry. The amount is positive for expenses too; `income` alone gives the direction.
    // The book must already have an id.
    qint64 entry(const CashBook& book, double amount, bool income, const QString& note,
                 const QString& category, int daysAgo)
    {
        CashEntry e(*book.id, amount, income, note);
        e.category = category;
        // A larger `daysAgo` is an older entry; callers pass falling values, so the order of
        // insertion is also the order of time.
        e.ts = kNow.addDays(-daysAgo).toMSecsSinceEpoch();
        return db().cash().insertCash(e);
    }
    // Returns once the screen has finished loading, so callers may read the ledger at once. A
    // timeout is recorded as a failure, but the screen is still returned.
    CashScreen* open(const CashBook& book)
    {
        auto* screen = new CashScreen(*state, book);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // A book with two expense categories and an income, searched for one of them.
    CashScreen* openSearched(const QString& name)
    {
        const CashBook book = storedCashBook(name);
        // In order of date the balance runs 1000, then 1000 - 300 = 700, then 700 - 100 = 600; the
        // CSV test relies on these figures.
        entry(book, 1000, true, QStringLiteral("Hakediş ödemesi"), QStringLiteral("Hakediş"), 5);
        entry(book, 300, false, QStringLiteral("Çimento"), QStringLiteral("Malzeme"), 3);
        entry(book, 100, false, QStringLiteral("Öğle yemeği"), QStringLiteral("Yemek"), 1);
        CashScreen* screen = open(book);
        // The note "Öğle yemeği" does not contain "yemek"; the category "Yemek" does once case is
        // ignored, so this entry is kept through its category.
        findIn<QLineEdit>(screen, "cashSearch")->setText(QStringLiteral("yemek"));
        // Proves the filter is in force. Without this, finding all three entries in an export
        // would not show that the search was disregarded.
        EXPECT_EQ(screen->ledger()->keptCount(), 1);
        return screen;
    }
    // Returns void because ASSERT_NE needs it. A missing action ends only this helper: the test
    // goes on and fails at its next wait.
    static void trigger(CashScreen* screen, const char* action)
    {
        auto* item = screen->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }
    // The sheet appears some time after the action, so it is looked up again on each poll until it
    // is visible. After a timeout the result may be null, which is why callers assert on it before
    // use.
    QDialog* waitForSheet(const char* name)
    {
        QDialog* sheet = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            sheet = window.findChild<QDialog*>(QString::fromLatin1(name));
            return sheet != nullptr && sheet->isVisible();
        })) << name;
        return sheet;
    }
    // A dialog that is gone and one that is merely hidden both count as closed. It is also true
    // before a progress dialog has appeared, so call it after the export's outcome is visible.
    bool progressClosed()
    {
        return QTest::qWaitFor([&] {
            const auto* progress = window.findChild<QDialog*>(QStringLiteral("progressDialog"));
            return progress == nullptr || !progress->isVisible();
        });
    }
    // A picture of a sheet, which is a window of its own, when asked for.
    static void keepSheet(QWidget* sheet, const char* name)
    {
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            // Lets pending layout and paint events run before the sheet is grabbed.
            QCoreApplication::processEvents();
            sheet->grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
        }
    }
    static QString outputPath(const QString& name)
    {
        return QDir(AppPaths::programDir()).filePath(QStringLiteral("araclar/") + name);
    }
};

TEST_F(CashExportsTest, TheMenuIsOfferedOnTheLedgerOfABookWithEntriesOnly)
{
    CashScreen* empty = open(storedCashBook(QStringLiteral("Boş")));
    EXPECT_FALSE(empty->exportButton()->isVisible());
    stack->pop();

    CashScreen* screen = openSearched(QStringLiteral("Merkez"));
    CashExportButton* button = screen->exportButton();
    EXPECT_TRUE(button->isVisible());
    keepPicture("cash_ledger_searched.png");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Dışa aktar"));
    QStringList items;
    for (const QAction* action : button->menu()->actions()) {
        items.append(action->text());
    }
    // Compares the order of the items as well as their texts.
    EXPECT_EQ(items, (QStringList{"Kategori özeti", "PDF olarak", "Şablonlar", "Excel / CSV"}));
    auto* tabs = findIn<QTabWidget>(screen, "cashTabs");
    // Leaving the first tab hides the button and coming back shows it again, so its visibility has
    // to follow the current tab rather than be settled once at loading.
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(button->isVisible());
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(button->isVisible());
}

TEST_F(CashExportsTest, ThePdfHoldsEveryEntryWhateverTheSearchAndIsOffered)
{
    FakeClock clock(kNow);
    RecordingShareChannel share;
    CashScreen* screen = openSearched(QStringLiteral("A/B:C"));
    trigger(screen, "pdfExportAction");
    QDialog* sheet = waitForSheet("pdfReadySheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(progressClosed());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Kasa tablosu PDF hazır"));
    for (const char* row : {"openRow", "shareRow", "printRow", "directPrintRow"}) {
        EXPECT_NE(sheet->findChild<QWidget*>(QString::fromLatin1(row)), nullptr) << row;
    }
    // The slash and the colon become underscores in the file name, while the PDF's text and the
    // shared text keep "A/B:C". The clock is not moved during the test, so reading it now gives
    // the same stamp the export used.
    const QString path = outputPath(QStringLiteral("Kasa_A_B_C_%1.pdf").arg(clock.now()));
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // The "-" makes pdftotext write to standard output instead of to a file.
    const QString text =
        PdfProbe::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // All three notes are expected, although the search leaves one entry on the screen.
    for (const QString& expected :
         {QStringLiteral("Kasa: A/B:C"), QStringLiteral("Hakediş ödemesi"),
          QStringLiteral("Çimento"), QStringLiteral("Öğle yemeği")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    }
    keepSheet(sheet, "cash_pdf_sheet.png");
    if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
        QFile::copy(path, QDir(keep).filePath(QStringLiteral("cash_report.pdf")));
    }

    QTest::mouseClick(sheet->findChild<TapRow*>(QStringLiteral("shareRow")), Qt::LeftButton);
    // Asserted, because the next checks index the first recorded share.
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.shared.size() == 1; }));
    EXPECT_EQ(share.shared[0].value(QStringLiteral("paths")).toStringList(), QStringList{path});
    EXPECT_EQ(share.shared[0].value(QStringLiteral("text")).toString(),
              QStringLiteral("A/B:C kasa tablosu"));
}

TEST_F(CashExportsTest, AFailingBuilderSaysPdfHatasiAndClosesTheProgress)
{
    CashScreen* screen = openSearched(QStringLiteral("Merkez"));
    QTemporaryDir noFonts;
    // An empty folder as the only place to look for fonts makes the PDF builder fail.
    ReportFonts::setSearchDirsForTesting(QStringList{noFonts.path()});
    trigger(screen, "pdfExportAction");
    // The outcome is kept and asserted only after the font folders are reset: an assertion failing
    // here would leave the test early and carry the override into later tests.
    const bool told = QTest::qWaitFor([&] { return !snack().isEmpty(); });
    ReportFonts::setSearchDirsForTesting(std::nullopt);
    ASSERT_TRUE(told);
    EXPECT_TRUE(snack().startsWith(QStringLiteral("PDF hatası: "))) << snack().toStdString();
    // Something must follow the prefix, so the message also carries a reason.
    EXPECT_GT(snack().size(), QStringLiteral("PDF hatası: ").size());
    EXPECT_TRUE(progressClosed());
    EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("pdfReadySheet")), nullptr);
}

TEST_F(CashExportsTest, TheCsvHoldsEveryEntryWhateverTheSearch)
{
    SaveDialogAnswer answer(homeDir());
    CashScreen* screen = openSearched(QStringLiteral("Merkez"));
    trigger(screen, "csvExportAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
    EXPECT_EQ(answer.asked.value(0).title, QStringLiteral("Kasa hareketleri"));
    QFile csv(answer.last());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    // A heading line and the three entries.
    ASSERT_EQ(lines.size(), 4);
    // Each row has the signed amount followed by the running balance, oldest entry first: 1000,
    // then -300 leaves 700, then -100 leaves 600.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Hakediş ödemesi;1000,00;1000,00")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Çimento;-300,00;700,00")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("Öğle yemeği;-100,00;600,00")));
}

// Amounts stored with more than two decimals (an old file, a restored backup): each line counts
// as the lira and kuruş it shows, and the balance card, the PDF and the CSV all add up those.
TEST_F(CashExportsTest, TheScreenThePdfAndTheCsvAddUpTheSameKurus)
{
    // The amount is stored unsigned and in lira; `shownKurus` is the expected result written by
    // hand, so the test does not repeat the rounding it checks.
    struct Line {
        double amount;
        bool income;
        qint64 shownKurus;  // signed, as the line shows it
    };
    // Rounding each line and rounding the sum differ here. In "halves" each 0.005 counts as 1
    // kuruş, giving 3, while the raw sum of 0.015 would give 2. In "mixed" the lines give 13 + 13
    // - 1000 = -974, while the raw -9.754 would give -975. In "binary", 2.675 and 1.005 are held
    // as doubles slightly below those values, yet must still round up to 268 and 101.
    const struct {
        const char* name;
        QList<Line> lines;
    } cases[] = {
        {"halves", {{0.005, false, -1}, {0.005, false, -1}, {0.005, false, -1}}},
        {"binary", {{2.675, true, 268}, {1.005, false, -101}}},
        {"mixed", {{0.125, true, 13}, {0.125, true, 13}, {10.004, false, -1000}}},
    };
    FakeClock clock(kNow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDialogAnswer answer(homeDir());
        const CashBook book = storedCashBook(QString::fromLatin1(c.name));
        qint64 income = 0;
        qint64 expense = 0;
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            const Line& line = c.lines.at(i);
            // Three lines become 3, 2 and 1 days old, so they are listed in table order. The
            // numbered note is what later finds the entry's row in the PDF.
            entry(book, line.amount, line.income, QStringLiteral("satır %1").arg(i), {},
                  int(c.lines.size() - i));
            (line.income ? income : expense) += std::abs(line.shownKurus);
        }
        const qint64 balance = income - expense;
        CashScreen* screen = open(book);
        EXPECT_EQ(findIn<QLabel>(screen, "cashBalance")->text(),
                  TurkishFormat::formatKurus(balance));
        EXPECT_TRUE(findIn<QLabel>(screen, "cashIncome")
                        ->text()
                        .endsWith(TurkishFormat::formatKurus(income)));
        EXPECT_TRUE(findIn<QLabel>(screen, "cashExpense")
                        ->text()
                        .endsWith(TurkishFormat::formatKurus(expense)));

        clock.advance(1000);
        trigger(screen, "pdfExportAction");
        QDialog* sheet = waitForSheet("pdfReadySheet");
        ASSERT_NE(sheet, nullptr);
        QFile pdf(outputPath(QStringLiteral("Kasa_%1_%2.pdf").arg(c.name).arg(clock.now())));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
        const PdfProbe probe(pdf.readAll(), homeDir(), QStringLiteral("kasa_%1.pdf").arg(c.name));
        QStringList pdfLines;
        // The layout text pads columns with runs of spaces; collapsing them lets a row be compared
        // as words with single spaces.
        for (const QString& line : probe.layoutText().split(QLatin1Char('\n'))) {
            pdfLines.append(line.simplified());
        }
        const QString pdfText = pdfLines.join(QLatin1Char('\n'));
        // Income, expense and balance must stand side by side on one line, as the lines are joined
        // by line breaks. For "mixed" these are 26, 1000 and -974 kuruş.
        EXPECT_TRUE(pdfText.contains(QStringLiteral("%1 %2 %3")
                                         .arg(TurkishFormat::formatKurus(income),
                                              TurkishFormat::formatKurus(expense),
                                              TurkishFormat::formatKurus(balance))))
            << pdfText.toStdString();
        sheet->close();
        // Waits until the sheet no longer exists, so the next case's wait cannot find this one by
        // the same name.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return window.findChild<QDialog*>(QStringLiteral("pdfReadySheet")) == nullptr;
        }));

        trigger(screen, "csvExportAction");
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
        QFile csv(answer.last());
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QStringList csvLines =
            QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // One more than the entries, for the heading line; entry i is therefore at line i + 1.
        ASSERT_EQ(csvLines.size(), c.lines.size() + 1);
        qint64 running = 0;
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            const qint64 shown = c.lines.at(i).shownKurus;
            running += shown;
            const QStringList cells = csvLines.at(i + 1).split(u';');
            // Cell 4 holds the note, cell 5 the signed amount and cell 6 the running balance.
            ASSERT_EQ(cells.size(), 7);
            // The same figures as the PDF's row of that entry, in the file's own number form.
            EXPECT_EQ(cells[5], csvAmount(shown));
            EXPECT_EQ(cells[6], csvAmount(running));
            // Finds the PDF line by the entry's note. With no match, value(0) gives an empty
            // string and the check below fails instead of reading out of range.
            const QString pdfRow = pdfLines.filter(cells[4]).value(0);
            // The PDF shows the amount without its sign, the CSV with it: the last "mixed" entry
            // ends in 1000 and -974 kuruş here, and is "-10,00" and "-9,74" there.
            EXPECT_TRUE(pdfRow.endsWith(TurkishFormat::formatKurus(std::abs(shown)) + u' ' +
                                        TurkishFormat::formatKurus(running)))
                << pdfRow.toStdString();
        }
        stack->pop();
    }
}

TEST_F(CashExportsTest, TheCategorySummaryCoversEveryExpenseWithBarsToTheLargest)
{
    CashScreen* screen = openSearched(QStringLiteral("Merkez"));
    trigger(screen, "categorySummaryAction");
    QDialog* sheet = waitForSheet("categorySummarySheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Gider Dağılımı (Kategori)"));
    const QStandardItemModel* rows = static_cast<CategorySummarySheet*>(sheet)->model();
    // Both expense categories are present although the search keeps only "Yemek", and the income's
    // category is left out.
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("Malzeme"));
    EXPECT_EQ(rows->index(0, 0).data(CategorySummarySheet::AmountTextRole).toString(),
              QStringLiteral("₺300,00"));
    // Shares are measured against the largest category, not the total: 300 / 300 = 1 and 100 / 300
    // = 1/3, where shares of the total would be 3/4 and 1/4.
    EXPECT_DOUBLE_EQ(rows->index(0, 0).data(CategorySummarySheet::ShareRole).toDouble(), 1.0);
    EXPECT_EQ(rows->index(1, 0).data().toString(), QStringLiteral("Yemek"));
    EXPECT_DOUBLE_EQ(rows->index(1, 0).data(CategorySummarySheet::ShareRole).toDouble(), 1.0 / 3);
    keepSheet(sheet, "cash_category_summary.png");
    sheet->close();
}

TEST_F(CashExportsTest, ABookOfIncomesOnlyHasNoExpensesToSummarise)
{
    const CashBook book = storedCashBook(QStringLiteral("Tahsilat"));
    entry(book, 250, true, QStringLiteral("Peşinat"), {}, 1);
    CashScreen* screen = open(book);
    // The sheet still opens when there is nothing to sum up, and says so in a label.
    trigger(screen, "categorySummaryAction");
    QDialog* sheet = waitForSheet("categorySummarySheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(findIn<QLabel>(sheet, "categorySummaryNone")->text(),
              QStringLiteral("Henüz gider yok."));
    keepSheet(sheet, "cash_category_none.png");
    sheet->close();
}

TEST_F(CashExportsTest, TheTemplatePagePrintsTheChosenColumnsOrTheDefaultOnesWhenLeft)
{
    FakeClock clock(kNow);
    ReportTemplate shortOne{QStringLiteral("kasa_1"), QStringLiteral("Kısa"),
                            QStringLiteral("kasa"), ReportTemplate::defaultKasaColumns()};
    // The other columns stay in the template and are only hidden, so the print has to respect the
    // visible flag.
    for (TemplateColumn& column : shortOne.columns) {
        column.visible =
            column.key == QLatin1String("note") || column.key == QLatin1String("amount");
    }
    ReportTemplateService::save(shortOne);
    CashScreen* screen = openSearched(QStringLiteral("Merkez"));

    // Leaving the page without a choice still prints, with the default columns; clicking the saved
    // card prints that template's visible ones.
    const struct {
        const char* name;
        bool leave;
        bool defaultColumns;
    } cases[] = {{"left", true, true}, {"chosen", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases export the same book, so the clock's stamp is what gives each its own file
        // name.
        clock.advance(1000);
        trigger(screen, "templateExportAction");
        ReportTemplateBuilderScreen* page = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The cast gives null until the builder page is on top of the stack, which keeps the
            // wait going.
            page = qobject_cast<ReportTemplateBuilderScreen*>(stack->top());
            return page != nullptr && !page->isLoading();
        }));
        if (c.leave) {
            page->leave();
        } else {
            ASSERT_EQ(page->cardModel()->rowCount(), 2);
            // The saved template is the second card.
            const QModelIndex card = page->cardModel()->index(1, 0);
            const QRect rect = TemplateCardDelegate::cardRect(page->cardView()->visualRect(card));
            QTest::mouseClick(page->cardView()->viewport(), Qt::LeftButton, {},
                              rect.center() - QPoint(40, 0));
        }
        QDialog* sheet = waitForSheet("pdfReadySheet");
        ASSERT_NE(sheet, nullptr);
        // The page has already left the stack by the time the sheet shows.
        EXPECT_EQ(stack->top(), screen);
        const QString path = outputPath(QStringLiteral("Kasa_Merkez_%1.pdf").arg(clock.now()));
        // The lambda lets the probe be const and closes the file on return. It returns a value, so
        // it can use EXPECT_TRUE but not ASSERT_TRUE.
        const PdfProbe probe = [&] {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            return PdfProbe(file.readAll(), homeDir(), QStringLiteral("kasa_%1.pdf").arg(c.name));
        }();
        QStringList lines;
        for (const QString& line : probe.layoutText().split(QLatin1Char('\n'))) {
            lines.append(line.simplified());
        }
        const QString heading = c.defaultColumns
                                    ? QStringLiteral("Tarih Saat Tür Açıklama Tutar Bakiye")
                                    : QStringLiteral("Açıklama Tutar");
        // The list is searched for a whole equal line. This matters for "chosen": "Açıklama Tutar"
        // also occurs inside the default heading, so a substring search would pass with every
        // column printed.
        EXPECT_TRUE(lines.contains(heading)) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("Çimento")));
        sheet->close();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return window.findChild<QDialog*>(QStringLiteral("pdfReadySheet")) == nullptr;
        }));
    }
}

}  // namespace
