/*
 * Turns a person's movements into a statement with three boxes and a table whose last column is a
 * running balance. summarize gives the totals, wordsFor picks the labels from the role and the
 * sign of the final balance, and rowFor formats each movement with the balance reached so far.
 * Both additions run in whole kuruş and go back to lira only for display. The movements are taken
 * in the order given.
 */
#include "engine/reports/cari_statement.h"

#include <cmath>

#include "engine/pdf/pdf_space.h"
#include "engine/report_colors.h"
#include "engine/report_service.h"
#include "models/signed_kurus.h"

namespace {

// One share per column, in the order of the headings in build and the cells in rowFor; a new
// column has to be added in all three places. The shares add up to 12.4, so the note column gets
// 3.2 of 12.4, about a quarter of the width.
const QList<double> kColumnShares{1.8, 1.6, 3.2, 1.8, 2.0, 2.0};

}  // namespace

QByteArray CariStatement::build(const ReportLetterhead& letterhead, const Employee& person,
                                const QList<CariHareket>& movements)
{
    // The build moment comes from the letterhead instead of the clock, so every row is judged
    // overdue or not against the same instant.
    const QDateTime& now = letterhead.builtAt;
    const Totals totals = summarize(movements);
    const Words words = wordsFor(person.role, totals.balance());

    QList<QList<PdfCell>> rows;
    qint64 balance = 0;
    for (const CariHareket& movement : movements) {
        // The movement is added before its row is made, so the row shows the balance after it.
        balance += signedKurus(movement);
        rows.append(rowFor(movement, Money::lira(balance), words.collection, now));
    }

    ReportService::Frame frame;
    frame.pageTitle = QStringLiteral("Cari Ekstre: ") + person.fullName;
    frame.pageTitleSize = 18;
    // The lambda holds the locals by reference, so it may run only while this call is active.
    return ReportService::buildDocument(frame, letterhead, [&](const CompanyInfo&) {
        // Below zero the box drops the sign, and label and colour carry the direction instead:
        // debts of 100 and payments of 130 print 30 in green under "Fazla tahsilat" for a
        // customer.
        const QColor balanceColor =
            totals.balance() >= 0 ? ReportColors::kBlue : ReportColors::kGreen;
        return QList<PdfBlockPtr>{
            ReportService::boxRow({
                ReportService::moneyBox(QStringLiteral("Toplam Borç"),
                                        ReportService::money(totals.debts),
                                        ReportColors::kDeepOrange),
                ReportService::moneyBox(QStringLiteral("Toplam ") + words.collection,
                                        ReportService::money(totals.payments),
                                        ReportColors::kGreen),
                ReportService::moneyBox(
                    words.balance, ReportService::money(std::abs(totals.balance())), balanceColor),
            }),
            std::make_shared<PdfSpace>(16),
            ReportService::table(kColumnShares,
                                 {ReportService::cell(QStringLiteral("Tarih")),
                                  ReportService::cell(QStringLiteral("Tür")),
                                  ReportService::cell(QStringLiteral("Açıklama")),
                                  ReportService::cell(QStringLiteral("Vade")),
                                  ReportService::cell(QStringLiteral("Tutar")),
                                  ReportService::cell(QStringLiteral("Bakiye"))},
                                 rows),
        };
    });
}

// Any kind other than borc counts as a payment. Debts of 100 and 50 with a payment of 30 give 150
// and 30, hence a balance of 120. Equal kuruş sums convert to equal lira values, so a settled
// account yields exactly 0.
CariStatement::Totals CariStatement::summarize(const QList<CariHareket>& movements)
{
    qint64 debts = 0;
    qint64 payments = 0;
    for (const CariHareket& movement : movements) {
        (movement.tur == CariHareketTuru::borc ? debts : payments) += Money::kurus(movement.amount);
    }
    return {Money::lira(debts), Money::lira(payments)};
}

// Only the exact role "musteri" gets the customer's words. A balance of 0 takes the same word as a
// positive one.
CariStatement::Words CariStatement::wordsFor(const QString& role, double balance)
{
    const bool customer = role == QLatin1String("musteri");
    Words words;
    words.collection = customer ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme");
    if (balance >= 0) {
        words.balance = customer ? QStringLiteral("Alacak") : QStringLiteral("Borç");
    } else {
        words.balance = customer ? QStringLiteral("Fazla tahsilat") : QStringLiteral("Fazla ödeme");
    }
    return words;
}

QList<PdfCell> CariStatement::rowFor(const CariHareket& movement, double balance,
                                     const QString& collectionWord, const QDateTime& now)
{
    const bool debt = movement.tur == CariHareketTuru::borc;
    const QColor color = debt ? ReportColors::kDeepOrange : ReportColors::kGreen;

    PdfCell due = ReportService::cell(QStringLiteral("-"));
    // A movement without a due date keeps the dash and is never tested for being overdue.
    if (const std::optional<QDateTime> dueTime = movement.due()) {
        due = ReportService::cell(ReportService::dateText(*dueTime));
        if (movement.isOverdue(now)) {
            due.text += QStringLiteral(" (geçti)");
            due.color = ReportColors::kRed;
        }
    }
    const QString sign = debt ? QStringLiteral("+") : QStringLiteral("-");
    return {
        ReportService::cell(ReportService::dateText(QDateTime::fromMSecsSinceEpoch(movement.ts))),
        ReportService::cell(debt ? QStringLiteral("Borç") : collectionWord, false, color),
        ReportService::cell(movement.note),
        due,
        ReportService::cell(sign + ReportService::money(movement.amount), false, color),
        ReportService::cell(ReportService::money(balance)),
    };
}
