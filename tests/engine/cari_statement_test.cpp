/*
 * Builds the PDF statement of one account from movements made in memory and checks the text that
 * ends up on the page. An account and its movements go to ReportService::buildCariStatement, probe
 * turns the result into something readable, and rows splits the layout text into lines to compare.
 * One group of cases checks how the account's role changes the wording; a separate test checks the
 * running balance and the overdue mark. The expected texts depend on the present being 15.06.2025
 * 10:30, a moment neither test sets for itself.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "engine/report_service.h"
#include "support/report_test_environment.h"

namespace {

// The person id 7 is the id that account() gives its employee, so the two helpers have to change
// together. Without a due argument the due date stays unset, which the statement prints as "-".
CariHareket movement(CariHareketTuru tur, double amount, const QString& note, const QDateTime& time,
                     std::optional<QDateTime> due = std::nullopt)
{
    CariHareket h(7, tur, amount, note);
    h.ts = time.toMSecsSinceEpoch();
    if (due) {
        h.dueDate = due->toMSecsSinceEpoch();
    }
    return h;
}

// The name is part of the expected title line, "Cari Ekstre: Demir Ticaret".
Employee account(const QString& role)
{
    Employee e(QStringLiteral("Demir Ticaret"), role);
    e.id = 7;
    return e;
}

// The texts are UTF-8 bytes and go through QString::fromUtf8 before use, because they hold Turkish
// letters and the lira sign.
struct WordsCase {
    const char* name;
    const char* role;
    double debts;
    double payments;
    // The box row's figures and labels as one layout line each.
    const char* figures;
    const char* labels;
    // Expected in the payment's table row, so the word is checked there as well as in the box
    // label.
    const char* paymentWord;
};

class CariStatementWordsTest : public ReportTestEnvironment,
                               public ::testing::WithParamInterface<WordsCase> {};

class CariStatementTest : public ReportTestEnvironment {};

}  // namespace

TEST_P(CariStatementWordsTest, BoxesAndRowsUseTheRolesWords)
{
    const WordsCase& c = GetParam();
    // Both movements share one moment, so only their order in the list sets them apart.
    const QDateTime day(QDate(2025, 6, 1), QTime(9, 0));
    const PdfProbe report =
        probe(ReportService::buildCariStatement(
                  ReportLetterhead::current(), account(QString::fromUtf8(c.role)),
                  {movement(CariHareketTuru::borc, c.debts, QStringLiteral("Mal"), day),
                   movement(CariHareketTuru::odeme, c.payments, QStringLiteral("Havale"), day)}),
              QStringLiteral("ekstre_%1.pdf").arg(QString::fromUtf8(c.name)));
    const QStringList lines = rows(report.layoutText());
    EXPECT_TRUE(hasRows(lines, {QStringLiteral("Cari Ekstre: Demir Ticaret 15.06.2025 10:30"),
                                QString::fromUtf8(c.figures), QString::fromUtf8(c.labels)}));
    // The payment's row: its kind word, then "-" before the amount.
    EXPECT_TRUE(
        lines.join(QLatin1Char('\n'))
            .contains(
                QStringLiteral("01.06.2025 %1 Havale -").arg(QString::fromUtf8(c.paymentWord))))
        << lines.join(QLatin1Char('\n')).toStdString();
}

// The third box shows the difference without a sign and lets its label tell the direction: 500 of
// debts less 800 paid is -300, printed as ₺300,00 under "Fazla tahsilat" for a customer and "Fazla
// ödeme" for a supplier. A settled account, 1000 less 1000, keeps the ordinary label beside ₺0,00.
INSTANTIATE_TEST_SUITE_P(
    Roles, CariStatementWordsTest,
    ::testing::Values(
        WordsCase{"CustomerSettled", "musteri", 1000, 1000, "₺1.000,00 ₺1.000,00 ₺0,00",
                  "Toplam Borç Toplam Tahsilat Alacak", "Tahsilat"},
        WordsCase{"CustomerOverpaid", "musteri", 500, 800, "₺500,00 ₺800,00 ₺300,00",
                  "Toplam Borç Toplam Tahsilat Fazla tahsilat", "Tahsilat"},
        WordsCase{"SupplierOverpaid", "tedarikci", 500, 800, "₺500,00 ₺800,00 ₺300,00",
                  "Toplam Borç Toplam Ödeme Fazla ödeme", "Ödeme"},
        WordsCase{"SupplierOwed", "tedarikci", 1200, 200, "₺1.200,00 ₺200,00 ₺1.000,00",
                  "Toplam Borç Toplam Ödeme Borç", "Ödeme"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CariStatementTest, OnlyADebtPastItsDueMomentIsMarked)
{
    const QDateTime day(QDate(2025, 6, 1), QTime(9, 0));
    // The balance runs 300, 300 - 100 = 200, 200 + 50 = 250, 250 + 25 = 275. The boxes sum each
    // kind apart: 300 + 50 + 25 = 375 of debts and 100 of payments.
    const QList<CariHareket> movements{
        movement(CariHareketTuru::borc, 300, QStringLiteral("Malzeme"), day,
                 QDateTime(QDate(2025, 6, 10), QTime(12, 0))),
        movement(CariHareketTuru::odeme, 100, QStringLiteral("Nakit"), day,
                 QDateTime(QDate(2025, 6, 1), QTime(12, 0))),
        // Due later today: not yet past.
        movement(CariHareketTuru::borc, 50, QStringLiteral("Nakliye"), day,
                 QDateTime(QDate(2025, 6, 15), QTime(18, 0))),
        movement(CariHareketTuru::borc, 25, QStringLiteral("Fark"), day),
    };
    const PdfProbe report =
        probe(ReportService::buildCariStatement(ReportLetterhead::current(),
                                                account(QStringLiteral("musteri")), movements),
              QStringLiteral("ekstre_vade.pdf"));
    const QStringList lines = rows(report.layoutText());
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(
        hasRows(lines, {
                           QStringLiteral("Tarih Tür Açıklama Vade Tutar Bakiye"),
                           QStringLiteral("01.06.2025 Borç Malzeme 10.06.2025 +₺300,00 ₺300,00"),
                           QStringLiteral("01.06.2025 Tahsilat Nakit 01.06.2025 -₺100,00 ₺200,00"),
                           QStringLiteral("01.06.2025 Borç Nakliye 15.06.2025 +₺50,00 ₺250,00"),
                           QStringLiteral("01.06.2025 Borç Fark - +₺25,00 ₺275,00"),
                           QStringLiteral("₺375,00 ₺100,00 ₺275,00"),
                       }));
    // The mark goes on in the due cell's second line.
    const qsizetype overdue =
        lines.indexOf(QStringLiteral("01.06.2025 Borç Malzeme 10.06.2025 +₺300,00 ₺300,00"));
    ASSERT_GE(overdue, 0);
    // QStringList::value returns an empty string past the end, so a row without a following line
    // fails the comparison rather than reading out of range.
    EXPECT_EQ(lines.value(overdue + 1), QStringLiteral("(geçti)"));
    // A single mark in the whole text shows that the payment stays unmarked although its due
    // moment, 1 June, has passed too.
    EXPECT_EQ(all.count(QStringLiteral("(geçti)")), 1);
}
