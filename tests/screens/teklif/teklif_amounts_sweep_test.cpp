/*
 * Drives quotes through the real screens and checks that one amount comes out the same at each
 * stop. Control goes from the list to the editor to the lines page and back: closing the lines
 * page leaves the total in the editor's field, saving writes the row, and the reread list then
 * feeds the card, the CSV and the PDF. The helpers must be called in that order, since each takes
 * the page the one before it gave. One test types six chosen cases into the line dialog; the other
 * stores 30 generated quotes directly and visits them row by row.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <random>

#include "screens/teklif/teklif_editor.h"
#include "screens/teklif/teklif_fixture.h"
#include "screens/teklif/teklif_kalemleri_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "support/file_fixture.h"
#include "support/pdf_probe.h"
#include "support/typed_decimal.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/record_table_model.h"

namespace {

// Every place a quote's money reaches: the lines page, the editor's field, the stored row, the
// list card, the CSV and the PDF.
class TeklifMoneyFixture : public TeklifFixture {
protected:
    // Quotes have to be stored before this call, because the wait ends once the screen's load is
    // over and the callers click rows straight away. The persons are loaded before the screen is
    // made.
    TeklifScreen* openList()
    {
        loadPersons();
        auto* screen = new TeklifScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Opens the card in `row` of the list and gives the editor.
    TeklifEditor* openCard(TeklifScreen* screen, int row)
    {
        auto* list = findIn<QListView>(screen, "teklifList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
        // The cast gives null when the click opened some other page. ASSERT_* can't be used in a
        // function that returns a value, so the failure is only recorded here and the caller must
        // stop on null.
        auto* editor = qobject_cast<TeklifEditor*>(stack->top());
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    TeklifKalemleriScreen* openLines(TeklifEditor* editor)
    {
        findIn<QPushButton>(editor, "teklifLinesCard")->click();
        auto* lines = qobject_cast<TeklifKalemleriScreen*>(stack->top());
        EXPECT_NE(lines, nullptr);
        // The `lines &&` keeps a failed cast from being dereferenced: the wait then times out and
        // is reported as a failure.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lines && !lines->isLoading(); }));
        return lines;
    }
    void closeLines(TeklifKalemleriScreen* lines)
    {
        // The QPointer turns null when the page is destroyed, so the wait covers the deletion and
        // not just the click. `lines` must not be used after this call.
        const QPointer<TeklifKalemleriScreen> watched(lines);
        findIn<QToolButton>(lines, "backButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
    }
    // The amount column of each shown line.
    static QStringList lineAmounts(const TeklifKalemleriScreen* lines)
    {
        // Gives the display text, so currency sign, grouping and rounding are all compared, in the
        // order of the rows.
        QStringList shown;
        for (int row = 0; row < lines->model()->rowCount(); ++row) {
            shown.append(lines->model()->index(row, 2).data().toString());
        }
        return shown;
    }
    // Saves the editor and waits until the list shows the saved quote.
    void saveAndReturn(TeklifScreen* screen, TeklifEditor* editor)
    {
        const QPointer<TeklifEditor> watched(editor);
        // The list reads the quotes again off the window's thread once the save is stored.
        QSignalSpy reread(screen->model(), &QAbstractItemModel::modelReset);
        findIn<QPushButton>(editor, "teklifSave")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull() && stack->top() == screen; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reread.count() > 0; }));
    }
    // Takes the part of the card's text before the first " · ". An id that isn't in the list gives
    // an empty string, which no expected amount equals.
    QString storedAmountCard(TeklifScreen* screen, qint64 id)
    {
        const auto* model = screen->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->at(row).id == id) {
                return model->index(row, 1).data().toString().section(QStringLiteral(" · "), 0, 0);
            }
        }
        return {};
    }
    // Reads the column by SQL, past the list model, so the check sees the double in the row and
    // not a formatted or cached value.
    double storedAmount(qint64 id)
    {
        return db()
            .database()
            .scalar(QStringLiteral("SELECT amount FROM teklifler WHERE id = ?"), {id})
            .toDouble();
    }
    QString pdfText(TeklifScreen* screen, const Teklif& quote, const QString& name)
    {
        // Emptied first so that the size check counts this export alone and first() can't be the
        // PDF of an earlier quote.
        preview.previews.clear();
        QCoro::waitFor(screen->exportPdf(quote));
        EXPECT_EQ(preview.previews.size(), 1);
        return preview.previews.isEmpty()
                   ? QString()
                   : PdfProbe(preview.previews.first(), homeDir(), name).layoutText();
    }
    // The CSV's amount cells, one per quote in the list's order.
    QStringList csvAmounts(TeklifScreen* screen)
    {
        saved.saved.clear();
        findIn<QToolButton>(screen, "teklifExportButton")->click();
        // The file is written off the window's thread.
        EXPECT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(saved.last()); }));
        EXPECT_EQ(saved.saved.size(), 1);
        const QString path = saved.last();
        QStringList lines = QString::fromUtf8(FileFixture::read(path)).split(u'\n');
        QStringList amounts;
        // Starts at 1 to pass over the header. The empty piece that split() leaves after a final
        // newline is skipped, and section(u';', 1, 1) takes the second column.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines.at(i).isEmpty()) {
                amounts.append(lines.at(i).section(u';', 1, 1));
            }
        }
        return amounts;
    }
};

// Quantity and price as the user types them, with a decimal comma, and the line's amount as the
// page shows it. The texts are UTF-8 and must go through fromUtf8 because of the "₺".
struct TypedLine {
    const char* quantity;
    const char* unitPrice;
    const char* shown;
};

// One total in its different spellings. For 3126.25, `total` is "₺3.126,25" on the lines page, the
// card and the PDF; `field` is "3.126,25" in the editor; `csv` is "3126,25" without grouping.
// `field` also drops trailing zeros, so 50 is "50" there and "50,00" in the CSV.
struct MoneyCase {
    const char* name;
    QList<TypedLine> lines;
    const char* total;
    double stored;
    const char* field;
    const char* csv;
};

class TeklifMoneyTest : public TeklifMoneyFixture,
                        public ::testing::WithParamInterface<MoneyCase> {};

// The lines are typed into the line dialog as a user types them; everything shown and stored
// afterwards names the same kuruş.
TEST_P(TeklifMoneyTest, LinesPageEditorStoredRowCardCsvAndPdfAgree)
{
    const MoneyCase& c = GetParam();
    // The quote starts at an amount of 1, which is no case's total, so a total that never reached
    // the row would be noticed.
    const Teklif stored = quote(customer(QStringLiteral("Ayşe Yılmaz")), 1);
    TeklifScreen* screen = openList();
    TeklifEditor* editor = openCard(screen, 0);
    ASSERT_NE(editor, nullptr);
    TeklifKalemleriScreen* lines = openLines(editor);
    ASSERT_NE(lines, nullptr);
    QStringList expectedLines;
    for (const TypedLine& typed : c.lines) {
        LineAnswer answer;
        // The driver answers the dialog while showEditor() runs, so it has to be a named local
        // that lives past that call. The errors are checked right after, because a refused line is
        // closed without being added.
        const auto driver = answerLine(
            answer, {QStringLiteral("İş"), QStringLiteral("m²"), QString::fromUtf8(typed.quantity),
                     QString::fromUtf8(typed.unitPrice)});
        lines->showEditor(std::nullopt);
        ASSERT_TRUE(answer.errors.isEmpty()) << answer.errors.join(u'|').toStdString();
        expectedLines.append(QString::fromUtf8(typed.shown));
    }
    EXPECT_EQ(lineAmounts(lines), expectedLines);
    EXPECT_EQ(findIn<QLabel>(lines, "kalemToplam")->text(), QString::fromUtf8(c.total));
    keepPicture((std::string(c.name) + "_lines.png").c_str());
    closeLines(lines);

    EXPECT_EQ(findIn<QLineEdit>(editor, "teklifAmount")->text(), QString::fromUtf8(c.field));
    keepPicture((std::string(c.name) + "_editor.png").c_str());
    saveAndReturn(screen, editor);
    // Compared without tolerance on purpose. Adding 0.1 three times as doubles gives
    // 0.30000000000000004, which is not the 0.3 expected by "tenthsAddUpExactly".
    EXPECT_EQ(storedAmount(*stored.id), c.stored);
    EXPECT_EQ(storedAmountCard(screen, *stored.id), QString::fromUtf8(c.total));
    EXPECT_EQ(csvAmounts(screen), QStringList{QString::fromUtf8(c.csv)});
    keepPicture((std::string(c.name) + "_list.png").c_str());

    // The quote is taken from the model after the reread, so the PDF is made from the saved record
    // and not from `stored`, which still holds the amount 1.
    const QString pdf = pdfText(screen, screen->model()->at(0), QStringLiteral("teklif.pdf"));
    for (const QString& amount : expectedLines) {
        EXPECT_TRUE(pdf.contains(amount)) << amount.toStdString() << "\n" << pdf.toStdString();
    }
    EXPECT_TRUE(pdf.contains(QStringLiteral("GENEL TOPLAM: ") + QString::fromUtf8(c.total)))
        << pdf.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Quotes, TeklifMoneyTest, ::testing::Values(
    // 1,5 × 10,17 is 15,255: one kuruş more than the double product rounds to.
    MoneyCase{"oneLineOfAHalfKurus", {{"1,5", "10,17", "₺15,26"}}, "₺15,26", 15.26, "15,26",
              "15,26"},
    // Rounded line by line the total is 30,52; the rounded sum would be 30,51.
    MoneyCase{"twoHalfKurusLines", {{"1,5", "10,17", "₺15,26"}, {"1,5", "10,17", "₺15,26"}},
              "₺30,52", 30.52, "30,52", "30,52"},
    MoneyCase{"tenthsAddUpExactly",
              {{"1", "0,1", "₺0,10"}, {"1", "0,1", "₺0,10"}, {"1", "0,1", "₺0,10"}},
              "₺0,30", 0.3, "0,3", "0,30"},
    MoneyCase{"priceTypedWithThousands", {{"2,5", "1.250,50", "₺3.126,25"}}, "₺3.126,25",
              3126.25, "3.126,25", "3126,25"},
    MoneyCase{"threeDecimalPrice", {{"1", "1,005", "₺1,01"}, {"3", "2,675", "₺8,03"}},
              "₺9,04", 9.04, "9,04", "9,04"},
    MoneyCase{"aThirdOfAKurusGoesDown", {{"0,333", "0,015", "₺0,00"}, {"4", "12,5", "₺50,00"}},
              "₺50,00", 50, "50", "50,00"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class TeklifMoneySweepTest : public TeklifMoneyFixture {};

// Quotes of generated lines: what each screen shows and what is stored is the exact kuruş,
// line by line and in total, for every one of them.
TEST_F(TeklifMoneySweepTest, StoredAndShownAmountsAreTheExactKurusOfEveryLine)
{
    constexpr int kQuotes = 30;
    constexpr int kPdfEvery = 6;
    // The fixed seed makes the engine give the same sequence on each run, so a failing quote comes
    // back when the test is repeated with the same standard library.
    std::mt19937_64 random(263'310);
    std::uniform_int_distribution<int> lineCount(1, 20);
    std::uniform_int_distribution<int> quantityDecimals(0, 3);
    std::uniform_int_distribution<int> priceDecimals(0, 3);
    // Up to 9.999 units at up to 999.999 lira: long amounts, still whole in a table cell.
    std::uniform_int_distribution<qint64> quantityDigits(1, 9'999);
    std::uniform_int_distribution<qint64> priceDigits(1, 999'999);

    const qint64 person = customer(QStringLiteral("Ayşe Yılmaz"));
    QList<qint64> ids;
    QHash<qint64, QStringList> shownLines;
    QHash<qint64, qint64> totals;
    for (int q = 0; q < kQuotes; ++q) {
        // One a day, so the list shows them newest first, the last made at the top.
        const Teklif made = quote(person, 1, 1709280000000 + q * 86'400'000LL);
        // Prepending mirrors the list's newest-first order, so ids.at(row) is the quote shown in
        // `row`.
        ids.prepend(*made.id);
        // Sums whole kuruş, each line already rounded. Even 20 lines of 9.999 × 999.999 lira come
        // to about 2 × 10^13 kuruş, far below 2^53, so a double can still tell neighbouring kuruş
        // apart.
        qint64 total = 0;
        const int count = lineCount(random);
        for (int i = 0; i < count; ++i) {
            const TypedDecimal quantity{quantityDigits(random), quantityDecimals(random)};
            const TypedDecimal price{priceDigits(random), priceDecimals(random)};
            line(*made.id, i, QStringLiteral("Kalem %1").arg(i), quantity.value(), price.value());
            const qint64 kurus = exactKurus(quantity, price);
            // Stops at the first pair on which the app's calculation from doubles differs from the
            // expected kuruş, before a screen is opened, and prints the two factors.
            ASSERT_EQ(Money::lineKurus(quantity.value(), price.value()), kurus)
                << quantity.text().toStdString() << " × " << price.text().toStdString();
            shownLines[*made.id].append(TurkishFormat::formatKurus(kurus));
            total += kurus;
        }
        totals.insert(*made.id, total);
    }

    TeklifScreen* screen = openList();
    ASSERT_EQ(screen->model()->rowCount(), kQuotes);
    // Each round saves its quote and the list is read again. The row numbers stay valid because
    // the quote's date, which sets its place, is left alone.
    for (int row = 0; row < kQuotes; ++row) {
        const qint64 id = ids.at(row);
        const qint64 total = totals.value(id);
        SCOPED_TRACE(row);
        TeklifEditor* editor = openCard(screen, row);
        ASSERT_NE(editor, nullptr);
        TeklifKalemleriScreen* lines = openLines(editor);
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lineAmounts(lines), shownLines.value(id));
        EXPECT_EQ(findIn<QLabel>(lines, "kalemToplam")->text(), TurkishFormat::formatKurus(total));
        closeLines(lines);
        EXPECT_EQ(findIn<QLineEdit>(editor, "teklifAmount")->text(),
                  TurkishFormat::fieldText(Money::lira(total)));
        saveAndReturn(screen, editor);
        EXPECT_EQ(storedAmount(id), Money::lira(total));
        // The way back matters too: the stored lira must give the same whole kuruş again, not just
        // equal the double that was written.
        EXPECT_EQ(Money::kurus(storedAmount(id)), total);
        EXPECT_EQ(storedAmountCard(screen, id), TurkishFormat::formatKurus(total));
        // Rows 0, 6, 12, 18 and 24 get a PDF, five in all.
        if (row % kPdfEvery == 0) {
            const QString pdf =
                pdfText(screen, screen->model()->at(row), QStringLiteral("sweep%1.pdf").arg(row));
            // A long amount may wrap inside its cell.
            const QString joined = QString(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
            for (const QString& amount : shownLines.value(id)) {
                EXPECT_TRUE(joined.contains(amount)) << amount.toStdString();
            }
            // Searched in the text with its spaces, since the label contains some and would not be
            // found in `joined`.
            EXPECT_TRUE(
                pdf.contains(QStringLiteral("GENEL TOPLAM: ") + TurkishFormat::formatKurus(total)));
        }
    }
    const QStringList csv = csvAmounts(screen);
    ASSERT_EQ(csv.size(), kQuotes);
    for (int row = 0; row < kQuotes; ++row) {
        const std::optional<double> amount = TurkishFormat::parseAmount(csv.at(row));
        // A cell that can't be parsed becomes -1. No total is negative, so it fails the comparison
        // instead of dereferencing an empty optional.
        EXPECT_EQ(amount.has_value() ? Money::kurus(*amount) : -1, totals.value(ids.at(row)))
            << csv.at(row).toStdString();
    }
}

}  // namespace
