/*
 * Checks the import of account movements from sheets and invoices, from raw text to parsed rows.
 * For a sheet, guessColumns finds the columns by their headers, and parseTable then reads each row
 * below the header into a name, an amount with its kind, dates and a note, and looks for the name
 * among the given persons. An invoice enters through fromInvoice and goes through the same name
 * matching, but keeps its amount as written. Persons are passed in as plain lists, so no database
 * is needed.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/name_matcher.h"
#include "services/cari_import_service.h"

namespace {

// `isNumber` marks a cell that the workbook itself stores as a number. `value` carries the sign,
// though a parsed row holds the amount without it.
struct NumberCase {
    const char* text;
    bool isNumber;
    double value;
};

TEST(CariImportNumbers, TextAmountsReadAsTypedAmountsAndNumberCellsStayNumbers)
{
    // A point in text groups thousands when groups of exactly three digits follow: "1.250" is
    // 1250, but "1.5" and "1.2345" are decimals, and so is "0.500" with its leading zero. In a
    // number cell the point is a decimal point, so "1.125" stays 1.125. Text that cannot be read,
    // such as "₺100" or "inf", counts as 0.
    const NumberCase cases[] = {
        // Text, as the rest of the program reads a typed amount: points group thousands.
        {"1.250", false, 1250},
        {"12.345.678", false, 12345678},
        {"1.250,50", false, 1250.5},
        {"1.234,56", false, 1234.56},
        {"1234,56", false, 1234.56},
        {"-1.500,00", false, -1500},
        {"1.5", false, 1.5},
        {"0.500", false, 0.5},
        // An English export: a comma before the point groups thousands.
        {"1,234.56", false, 1234.56},
        {"12,345,678.9", false, 12345678.9},
        {"1.234.567,89", false, 1234567.89},
        {"  250 ", false, 250},
        {"₺100", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"1.2345", false, 1.2345},
        {"inf", false, 0},
        // A workbook's number cell, written in the C locale.
        {"1.125", true, 1.125},
        {"1250.5", true, 1250.5},
        {"1E3", true, 1000},
        {"12345678", true, 12345678},
    };
    for (const NumberCase& c : cases) {
        const SheetTable rows{
            {{QStringLiteral("Ad"), false}, {QStringLiteral("Tutar"), false}},
            {{QStringLiteral("Acar"), false}, {QString::fromUtf8(c.text), c.isNumber}}};
        // The column numbers stand for name, amount, type, date, due date and note, in that order;
        // here the sheet has the first two.
        const QList<ParsedCariRow> parsed = CariImportService::parseTable(
            rows, {0, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, {});
        // An unreadable amount must not remove the row; it stays with an amount of 0.
        ASSERT_EQ(parsed.size(), 1) << c.text;
        EXPECT_DOUBLE_EQ(parsed.first().amount, std::abs(c.value)) << c.text;
        // Without a type column the sign decides: "-1.500,00" becomes a payment of 1500, and zero
        // counts as a debt.
        EXPECT_EQ(parsed.first().tur, c.value < 0 ? CariHareketTuru::odeme : CariHareketTuru::borc)
            << c.text;
    }
}

struct DateCase {
    const char* text;
    std::optional<QDate> day;
};

TEST(CariImportDates, StrictDayFormsAndTheDaysOfSpreadsheetSerials)
{
    const QDate march5(2024, 3, 5);
    // In a serial the whole part is the day and the fraction the time, which is cut off and not
    // rounded: 45356.9993 is about a minute before midnight and still 5 March. 46064.6979167 is
    // 16:45 on 11 February 2026. Days that do not exist are refused and not carried into the next
    // month, and so are the serials 0 and -5.
    const DateCase cases[] = {
        {"05.03.2024", march5},
        {"5.3.2024", march5},
        {"05/03/2024", march5},
        {"5/3/2024", march5},
        {"2024-03-05", march5},
        // Not "yyyy-MM-dd", whose day would be 2024: read as "dd-MM-yyyy".
        {"05-03-2024", march5},
        {"45356", march5},
        // The day the sheet shows, whatever the time of day.
        {"45355.5", QDate(2024, 3, 4)},
        {"45356.9993", march5},
        {"46064.6979167", QDate(2026, 2, 11)},
        {"29.02.2024", QDate(2024, 2, 29)},
        {"05.03.2024 14:30", march5},
        {"11.02.2026 16:45", QDate(2026, 2, 11)},
        {"2026-02-11T16:45:00", QDate(2026, 2, 11)},
        {"31.02.2024", std::nullopt},
        {"13.13.2024", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const DateCase& c : cases) {
        const std::optional<QDateTime> read =
            CariImportService::parseDate(QString::fromUtf8(c.text));
        if (!c.day) {
            EXPECT_FALSE(read.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(read.has_value()) << c.text;
        // The result is expected at midnight even where the text gives a time, as in "05.03.2024
        // 14:30".
        EXPECT_EQ(*read, QDateTime(*c.day, QTime(0, 0))) << c.text;
    }
}

struct GuessCase {
    const char* name;
    QStringList header;
    CariColumnGuess guess;
};

TEST(CariImportColumns, HeadersAreFoldedAndTheFirstKeywordFoundDecides)
{
    // Each guess lists the column positions for name, amount, type, date, due date and note; a
    // meaning without a matching header stays unset. In the third case "Borç" becomes the amount
    // column and "Alacak" is left unused.
    const GuessCase cases[] = {
        {"everyMeaning",
         {QStringLiteral("Cari Ünvanı"), QStringLiteral("Tutar"), QStringLiteral("Tür"),
          QStringLiteral("Tarih"), QStringLiteral("Vade"), QStringLiteral("Açıklama")},
         {0, 1, 2, 3, 4, 5}},
        // "Fatura" holds "tur"; "Fatura Tarihi" holds "tarih"; "Vade Tarihi" comes later.
        {"containmentCounts",
         {QStringLiteral("Fatura"), QStringLiteral("Firma"), QStringLiteral("Fatura Tarihi"),
          QStringLiteral("Vade Tarihi"), QStringLiteral("Bakiye"), QStringLiteral("Notlar")},
         {1, 4, 0, 2, 3, 5}},
        // "musteri" is tried before "firma", whatever the positions.
        {"keywordOrderBeforePosition",
         {QStringLiteral("Firma"), QStringLiteral("Müşteri Adı"), QStringLiteral("Borç"),
          QStringLiteral("Alacak")},
         {1, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"noNameNoAmount", {QStringLiteral("Kod"), QStringLiteral("Şehir")}, {}},
        {"empty", {}, {}},
    };
    for (const GuessCase& c : cases) {
        EXPECT_EQ(CariImportService::guessColumns(c.header), c.guess) << c.name;
    }
}

SheetTable table(const QList<QStringList>& rows)
{
    return SheetCells::fromTexts(rows);
}

TEST(CariImportTable, SignsAndTheTypeColumnDecideTheKind)
{
    // The same sheet is read with and without its type column, to show when the sign counts.
    const CariColumnGuess withType{0, 1, 2, std::nullopt, std::nullopt, std::nullopt};
    const CariColumnGuess withoutType{0, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    const SheetTable rows = table({
        {QStringLiteral("Ad"), QStringLiteral("Tutar"), QStringLiteral("Tür")},
        {QStringLiteral("Acar Yapı"), QStringLiteral("-250"), QString()},
        {QStringLiteral("Acar Yapı"), QStringLiteral("-250"), QStringLiteral("Borç")},
        {QStringLiteral("Acar Yapı"), QStringLiteral("300"), QStringLiteral("Alacak")},
        {QStringLiteral("Acar Yapı"), QStringLiteral("300"), QStringLiteral("TAHSİLAT")},
        {QStringLiteral("Acar Yapı"), QStringLiteral("300"), QStringLiteral("Ödeme")},
        {QStringLiteral("Acar Yapı"), QStringLiteral("300"), QStringLiteral("Fatura")},
        {QStringLiteral("  "), QStringLiteral("999"), QStringLiteral("Borç")},
        // A short row: the missing cells are empty.
        {QStringLiteral(" Nur Ticaret ")},
    });
    // Eight rows follow the header, and the one whose name is blank is skipped although it has an
    // amount. From there on the parsed index is one behind the sheet row.
    const QList<ParsedCariRow> typed = CariImportService::parseTable(rows, withType, {});
    ASSERT_EQ(typed.size(), 7);
    using T = CariHareketTuru;
    // The type text outranks the sign: -250 is a payment when the type is empty, but a debt of 250
    // when it says "Borç". "Alacak", "TAHSİLAT" and "Ödeme" make 300 a payment and "Fatura" makes
    // it a debt. The short row ends as a debt of 0.
    const std::pair<T, double> expected[] = {{T::odeme, 250}, {T::borc, 250},  {T::odeme, 300},
                                             {T::odeme, 300}, {T::odeme, 300}, {T::borc, 300},
                                             {T::borc, 0}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(typed.at(i).tur, expected[i].first) << i;
        EXPECT_EQ(typed.at(i).amount, expected[i].second) << i;
        EXPECT_EQ(typed.at(i).targetId, ParsedCariRow::kCreate);
        EXPECT_EQ(typed.at(i).newRole, QStringLiteral("musteri"));
    }
    EXPECT_EQ(typed.last().name, QStringLiteral("Nur Ticaret"));

    // With the type column ignored, the 300 marked "Alacak" turns into a debt because it is
    // positive.
    const QList<ParsedCariRow> signs = CariImportService::parseTable(rows, withoutType, {});
    EXPECT_EQ(signs.at(2).tur, T::borc);
    EXPECT_EQ(signs.at(0).tur, T::odeme);
    EXPECT_EQ(signs.at(0).amount, 250);
}

TEST(CariImportTable, DatesNotesAndMissingColumns)
{
    // Both rows mean 1234.56, once in Turkish and once in English notation. The blanks around the
    // date and the note must be trimmed. "dün" is not a date, which leaves the date unset but
    // keeps the row.
    const SheetTable rows = table({
        {QStringLiteral("Cari Adı"), QStringLiteral("Tutar"), QStringLiteral("Tarih"),
         QStringLiteral("Vade"), QStringLiteral("Açıklama")},
        {QStringLiteral("Acar Yapı"), QStringLiteral("1.234,56"), QStringLiteral(" 05.03.2024 "),
         QStringLiteral("45356"), QStringLiteral("  Mart faturası ")},
        {QStringLiteral("Acar Yapı"), QStringLiteral("1,234.56"), QStringLiteral("dün"), QString(),
         QString()},
    });
    const CariColumnGuess guess = CariImportService::guessColumns(rows.first());
    const QList<ParsedCariRow> parsed = CariImportService::parseTable(rows, guess, {});
    ASSERT_EQ(parsed.size(), 2);
    const QDateTime march5(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_EQ(parsed.at(0).amount, 1234.56);
    EXPECT_EQ(parsed.at(0).date, march5);
    EXPECT_EQ(parsed.at(0).dueDate, march5);
    EXPECT_EQ(parsed.at(0).note, QStringLiteral("Mart faturası"));
    EXPECT_EQ(parsed.at(1).amount, 1234.56);
    EXPECT_FALSE(parsed.at(1).date.has_value());
    EXPECT_FALSE(parsed.at(1).dueDate.has_value());

    // Without a name or an amount column, and with a header alone, there are no rows.
    CariColumnGuess noName = guess;
    // Name and amount are the two columns that parsing cannot do without; the number tests above
    // show that the others may be unset.
    noName.nameCol.reset();
    EXPECT_TRUE(CariImportService::parseTable(rows, noName, {}).isEmpty());
    CariColumnGuess noAmount = guess;
    noAmount.amountCol.reset();
    EXPECT_TRUE(CariImportService::parseTable(rows, noAmount, {}).isEmpty());
    EXPECT_TRUE(CariImportService::parseTable({rows.first()}, guess, {}).isEmpty());
    EXPECT_TRUE(CariImportService::parseTable({}, guess, {}).isEmpty());
    // A column beyond every row reads empty cells.
    CariColumnGuess far = guess;
    far.noteCol = 40;
    EXPECT_EQ(CariImportService::parseTable(rows, far, {}).at(0).note, QString());
}

// Builds a person in memory with a chosen id, which is what a linked row must carry as its
// targetId.
Employee stored(qint64 id, const QString& name, const QString& role = QStringLiteral("musteri"))
{
    Employee person(name, role);
    person.id = id;
    return person;
}

struct MatchCase {
    const char* name;
    QString person;
    QString text;
    // The bracket the fixture's score lies in.
    double low;
    // The upper end is exclusive, except that a bracket ending at 1.0 also takes a perfect score.
    // `shown` expects a match in the row, `linked` also expects the row to point to the person.
    double high;
    bool shown;
    bool linked;
};

TEST(CariImportMatching, ACertainMatchLinksAnAcceptableOneIsOnlyShown)
{
    const MatchCase cases[] = {
        {"certain", QStringLiteral("Karadenizmakine"), QStringLiteral("Karadenizmakina"), 0.9, 1.0,
         true, true},
        {"acceptable", QStringLiteral("Kardelen"), QStringLiteral("Kardelin"), 0.72, 0.9, true,
         false},
        {"tooWeak", QStringLiteral("Kardelen Yapı"), QStringLiteral("Kardelen Lojistik"), 0.0, 0.72,
         false, false},
    };
    for (const MatchCase& c : cases) {
        const QList<Employee> persons{stored(7, c.person, QStringLiteral("calisan"))};
        const QList<MatchResult> ranked = NameMatcher::rank(c.text, persons);
        // Checks the fixture before the import: if the scoring shifts so that a name pair leaves
        // its bracket, the test stops here and not at a puzzling link result. An empty ranking
        // counts as 0, which suits the weak case.
        const double score = ranked.isEmpty() ? 0.0 : ranked.first().score;
        ASSERT_GE(score, c.low) << c.name;
        ASSERT_LT(score, c.high + (c.high == 1.0 ? 0.001 : 0.0)) << c.name;

        const QList<QStringList> texts{{QStringLiteral("Firma"), QStringLiteral("Tutar")},
                                       {c.text, QStringLiteral("10")}};
        const QList<ParsedCariRow> parsed = CariImportService::parseTable(
            table(texts), CariImportService::guessColumns(texts.first()), persons);
        ASSERT_EQ(parsed.size(), 1);
        const ParsedCariRow& row = parsed.first();
        EXPECT_EQ(row.match.has_value(), c.shown) << c.name;
        // Every role is matched; only the link decides.
        EXPECT_EQ(row.targetId, c.linked ? 7 : ParsedCariRow::kCreate) << c.name;

        // The same name arriving by invoice must give the same match and the same link as the
        // sheet row. The number and the amount play no part in the checks.
        UblInvoiceData invoice;
        invoice.partyName = c.text;
        invoice.invoiceNo = QStringLiteral("X1");
        invoice.amount = 10;
        const ParsedCariRow fromInvoice = CariImportService::fromInvoice(invoice, persons);
        EXPECT_EQ(fromInvoice.match.has_value(), c.shown) << c.name;
        EXPECT_EQ(fromInvoice.targetId, c.linked ? 7 : ParsedCariRow::kCreate) << c.name;
    }
}

TEST(CariImportInvoice, AnInvoiceIsADebtOfTheAmountAsWrittenNotedWithItsNumber)
{
    UblInvoiceData invoice;
    invoice.partyName = QStringLiteral("Acar Yapı A.Ş.");
    invoice.invoiceNo = QStringLiteral("ABC2024000000123");
    // A negative amount shows the difference from a sheet: there -50 would become a payment of 50,
    // while an invoice stays a debt and keeps -50.
    invoice.amount = -50;
    invoice.issueDate = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    invoice.dueDate = QDateTime(QDate(2024, 4, 14), QTime(0, 0));
    const ParsedCariRow row = CariImportService::fromInvoice(invoice, {});
    EXPECT_EQ(row.name, invoice.partyName);
    EXPECT_EQ(row.tur, CariHareketTuru::borc);
    EXPECT_EQ(row.amount, -50);
    EXPECT_EQ(row.note, QStringLiteral("Fatura no: ABC2024000000123"));
    EXPECT_EQ(row.date, invoice.issueDate);
    EXPECT_EQ(row.dueDate, invoice.dueDate);
    EXPECT_EQ(row.newRole, QStringLiteral("musteri"));
    // With no persons to compare against, the row is set to create a new one.
    EXPECT_EQ(row.targetId, ParsedCariRow::kCreate);
    EXPECT_FALSE(row.match.has_value());
}

}  // namespace
