/*
 * Works out a project's collection, profit, material deviation, stock shortfall and reminders, and
 * words them in Turkish. Sums and differences of money are taken in whole kuruş and turned back
 * into lira at the end, so floating-point error does not build up. The functions keep no state,
 * and the current time comes in as an argument.
 */
#include "engine/project_money_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "utils/money.h"
#include "utils/turkish_format.h"

namespace {

// The 64-bit type carries over into products with a day count; 25 days in milliseconds already
// exceed 32 bits.
constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;
const QTime kReminderHour(9, 0);

// Counts payments only. Without an invoice id every payment counts; with one, a payment that names
// no invoice is left out, because an empty optional does not equal a set one.
qint64 collectedKurus(const QList<CariHareket>& movements, std::optional<qint64> faturaId)
{
    qint64 sum = 0;
    for (const CariHareket& movement : movements) {
        if (movement.tur == CariHareketTuru::odeme &&
            (!faturaId || movement.faturaId == faturaId)) {
            sum = Money::add(sum, Money::kurus(movement.amount));
        }
    }
    return sum;
}

// To the nearest whole number, halves away from zero.
QString wholePercent(double value)
{
    // 12.5 becomes "%13" and -12.5 becomes "%-13".
    return QStringLiteral("%") + QString::number(static_cast<qint64>(std::round(value)));
}

}  // namespace

namespace ProjectMoneyRules {

QString percentChip(std::optional<double> percent)
{
    return percent ? wholePercent(*percent) : QStringLiteral("Ayarla");
}

QString plainNumber(double value)
{
    // The comparison also catches negative zero, so no sign can appear before a zero.
    return value == 0 ? QStringLiteral("0") : TurkishFormat::fieldText(value);
}

double collected(const QList<CariHareket>& movements)
{
    return Money::lira(collectedKurus(movements, std::nullopt));
}

double collectedOn(const QList<CariHareket>& movements, qint64 faturaId)
{
    return Money::lira(collectedKurus(movements, faturaId));
}

double usedMaterialCost(const QList<std::pair<qint64, double>>& usage,
                        const QHash<qint64, StokMalzeme>& materials)
{
    qint64 sum = 0;
    for (const auto& [materialId, quantity] : usage) {
        const auto material = materials.constFind(materialId);
        // Usage of a material that is not in the table adds nothing, so the total covers just the
        // known ones.
        if (material != materials.cend()) {
            sum = Money::add(sum, Money::lineKurus(quantity, material->costPrice));
        }
    }
    return Money::lira(sum);
}

CollectionStatus collectionStatus(double planAmount, std::optional<double> acceptedQuote,
                                  double collected)
{
    CollectionStatus status;
    // A plan of zero or less gives way to the accepted quote, and without a quote the target is 0.
    status.target = planAmount > 0 ? planAmount : acceptedQuote.value_or(0);
    status.collected = collected;
    // Returning here keeps the division below away from a missing target.
    if (!status.hasTarget()) {
        return status;
    }
    // Collecting 12000 of 10000 still gives a fraction of 1 and "%100".
    status.fraction = std::clamp(collected / status.target, 0.0, 1.0);
    status.percentText = wholePercent(status.fraction * 100) + QStringLiteral(" tahsil edildi");
    // Completion is decided in kuruş, not by the rounded percentage. With 999.60 of 1000 collected
    // the text says "%100", yet 40 kuruş are left and the status stays incomplete.
    const qint64 left = Money::add(Money::kurus(status.target), -Money::kurus(collected));
    status.complete = left <= 0;
    status.remainingText = status.complete
                               ? QStringLiteral("Tamamlandı")
                               : TurkishFormat::formatKurus(left) + QStringLiteral(" kaldı");
    return status;
}

Profitability profitability(const ProjectFinancials& financials)
{
    Profitability result;
    const double income = financials.income;
    const double expense = financials.expense;
    result.profit = Money::lira(Money::add(Money::kurus(income), -Money::kurus(expense)));
    // The margin is a share of income, so without income there is none to show. An income of 1000
    // with an expense of 1250 gives "%-25".
    if (income > 0) {
        result.marginText =
            QStringLiteral("Kâr marjı: ") + wholePercent(result.profit / income * 100);
    }
    for (const auto& [category, amount] : financials.costByCategory) {
        // Each bar is filled by its share of the total expense: 300 of 1200 gives 0.25. The test
        // avoids dividing by zero, and a negative amount gives an empty bar.
        const double fill = expense > 0 ? std::clamp(amount / expense, 0.0, 1.0) : 0.0;
        result.bars.append({category, amount, fill});
    }
    // The stable sort leaves categories of equal amount in the order they came in.
    std::stable_sort(
        result.bars.begin(), result.bars.end(),
        [](const CategoryBar& a, const CategoryBar& b) { return a.amount > b.amount; });
    return result;
}

Deviation deviation(double plannedMaterial, double usedMaterial)
{
    Deviation result;
    result.planned = plannedMaterial;
    result.actual = usedMaterial;
    // Planned minus used, so an overrun is negative: 1000 planned and 1200 used give -200.
    result.difference =
        Money::lira(Money::add(Money::kurus(plannedMaterial), -Money::kurus(usedMaterial)));
    if (result.overPlan()) {
        result.amountText = TurkishFormat::formatMoney(result.difference);
        result.sentence = QStringLiteral("planlanandan fazla malzeme harcandı");
    } else {
        // The plus sign is added here by hand; the branch above adds no sign of its own.
        result.amountText = QStringLiteral("+") + TurkishFormat::formatMoney(result.difference);
        result.sentence = QStringLiteral("planlanandan az malzeme harcandı");
    }
    result.detail = QStringLiteral("Planlanan: ") + TurkishFormat::formatMoney(plannedMaterial) +
                    QStringLiteral("   ·   Gerçekleşen: ") +
                    TurkishFormat::formatMoney(usedMaterial);
    return result;
}

// Builds the question without testing that stock really falls short, so the caller must decide
// that first.
QString stockShortfallText(const QString& materialName, double onHand, double plannedElsewhere,
                           double requested)
{
    QString text = (materialName.isEmpty() ? QStringLiteral("Bu malzeme") : materialName) +
                   QStringLiteral("'nden depoda ") + plainNumber(onHand) +
                   QStringLiteral(" birim var");
    if (plannedElsewhere > 0) {
        text += QStringLiteral(", diğer projeler ") + plainNumber(plannedElsewhere) +
                QStringLiteral(" birim planlamış");
    }
    // The shortfall in the material's own unit, to six decimals as the stock values it.
    const double shortfall = std::round((plannedElsewhere + requested - onHand) * 1e6) / 1e6;
    // With 10 on hand, 6 planned elsewhere and 7 requested, the shortfall is 6 + 7 - 10 = 3.
    text += QStringLiteral(". Bu ekleme sonrası ") + plainNumber(shortfall) +
            QStringLiteral(" birim eksik kalacak. Yine de eklemek istiyor musun?");
    return text;
}

std::optional<QDateTime> reminderTime(const Project& project)
{
    if (!project.hatirlatmaGunOnce || !project.endDate) {
        return std::nullopt;
    }
    const QDate endDay = QDateTime::fromMSecsSinceEpoch(*project.endDate).date();
    // The end date's own time of day is dropped. A lead of 0 days gives nine o'clock on the end
    // day itself.
    const QDateTime nine(endDay, kReminderHour);
    return nine.addMSecs(-*project.hatirlatmaGunOnce * kMsPerDay);
}

QString reminderBody(const Project& project)
{
    return project.name + QStringLiteral(" — bitiş tarihine ") +
           QString::number(project.hatirlatmaGunOnce.value_or(0)) + QStringLiteral(" gün kaldı.");
}

bool collectionWarningActive(const Project& project, const std::optional<QDateTime>& lastCollection,
                             const QDateTime& now)
{
    // Without a threshold the warning is off, even for a project that has collected nothing.
    if (!project.tahsilatUyariGunEsigi) {
        return false;
    }
    if (!lastCollection) {
        // With a threshold set, a project without any collection warns at once, whatever its age.
        return true;
    }
    // Only full days of 24 hours count: 9 days and 23 hours give 9 and do not reach a threshold of
    // 10.
    const qint64 days = lastCollection->msecsTo(now) / kMsPerDay;
    return days >= *project.tahsilatUyariGunEsigi;
}

// The sentence says the threshold has been passed without testing it, so it fits only once
// collectionWarningActive has returned true.
QString collectionWarningText(const std::optional<QDateTime>& lastCollection)
{
    if (!lastCollection) {
        return QStringLiteral("Bu projede hiç tahsilat yapılmadı.");
    }
    return QStringLiteral("Son tahsilat: ") +
           TurkishFormat::locale().toString(lastCollection->date(), QStringLiteral("dd MMM yyyy")) +
           QStringLiteral(" — eşik aşıldı.");
}

}  // namespace ProjectMoneyRules
