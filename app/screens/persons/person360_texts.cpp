/*
 * Turns the figures of a person's overview into the short Turkish lines on its cards and decides
 * when the account line is a warning. The functions keep no state and depend on their arguments
 * alone. balanceClosed() is shared by cari() and cariWarns(), which keeps the wording and the
 * warning colour in agreement.
 */
#include "screens/persons/person360_texts.h"

#include <cmath>

#include "operations/zimmet_operations.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/worker_rows.h"

namespace Person360Texts {

namespace {

// In lira; takes up the tiny remainders that sums of doubles leave behind.
constexpr double kClosedBelow = 0.001;

}  // namespace

QString puantaj(const PersonOverviewOperations::MonthCounts& counts)
{
    QString text = QStringLiteral("Bu ay: %1 tam gün · %2 yarım gün")
                       .arg(counts.fullDays)
                       .arg(counts.halfDays);
    if (counts.absences > 0) {
        text += QStringLiteral(" · %1 gelmedi").arg(counts.absences);
    }
    return text;
}

// A negative remainder is printed as it is, for example "Kalan: -2 gün"; the caller decides on the
// warning.
QString leave(const std::optional<LeaveBalance>& balance)
{
    if (!balance) {
        return QStringLiteral("Bakiye yok");
    }
    return QStringLiteral("Kalan: %1 gün · Hakediş: %2")
        .arg(balance->remainingDays())
        .arg(balance->entitledDays);
}

QString zimmet(const QList<ZimmetKaydi>& items)
{
    const int active = ZimmetOperations::activeCount(items);
    const int lost = ZimmetOperations::lostCount(items);
    QString text = QString::number(active) + QStringLiteral(" eşya zimmette");
    if (lost > 0) {
        text += QStringLiteral(" · ") + QString::number(lost) + QStringLiteral(" kayıp");
    }
    return text;
}

QString performance(const std::optional<PerformanceReview>& review)
{
    if (!review) {
        return QStringLiteral("Değerlendirilmedi");
    }
    return WorkerRows::stars(review->score) + QStringLiteral(" · ") + review->periodLabel();
}

// The two tests overlap but differ: 0.0005 is caught by the first, 0.004 only by the second, as it
// rounds to 0 kuruş. 0.02 is 2 kuruş and stays open, and so does -0.02.
bool balanceClosed(double balance)
{
    // A balance that rounds to no kuruş would read "₺0,00" owed: closed as well.
    return std::abs(balance) < kClosedBelow || Money::kurus(balance) == 0;
}

QString cari(const std::optional<CariSummary>& summary, const QString& role)
{
    if (!summary) {
        return QStringLiteral("Yükleniyor…");
    }
    // Comes before the sign and the overdue part, so a closed account shows neither, even if the
    // summary still carries an overdue sum.
    if (balanceClosed(summary->balance)) {
        return QStringLiteral("Bakiye kapalı");
    }
    // Only the customer role gets the receivable wording; every other role is worded as someone
    // the firm owes.
    const bool customer = role == QLatin1String("musteri");
    QString text;
    // Positive means the ordinary direction for the role. A balance of 1500 reads "Alacağınız" for
    // a customer and "Borcunuz" otherwise; -200 means too much was paid, and its sign is turned so
    // that the amount reads 200.
    if (summary->balance > 0) {
        text = (customer ? QStringLiteral("Alacağınız") : QStringLiteral("Borcunuz")) +
               QStringLiteral(": ") + TurkishFormat::formatMoney(summary->balance);
    } else {
        text = (customer ? QStringLiteral("Fazla tahsilat") : QStringLiteral("Fazla ödeme")) +
               QStringLiteral(": ") + TurkishFormat::formatMoney(-summary->balance);
    }
    if (summary->overdue > 0) {
        text += QStringLiteral(" · ") + TurkishFormat::formatMoney(summary->overdue) +
                QStringLiteral(" vadesi geçti");
    }
    return text;
}

// Same conditions under which cari() appends its overdue part. An overdue sum of 50 on a balance
// of 0.004 gives false, because that line says "Bakiye kapalı".
bool cariWarns(const std::optional<CariSummary>& summary)
{
    return summary && summary->overdue > 0 && !balanceClosed(summary->balance);
}

QString documents(int count)
{
    return TurkishFormat::formatCount(count) + QStringLiteral(" belge");
}

}  // namespace Person360Texts
