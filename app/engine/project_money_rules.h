#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "models/cari_hareket.h"
#include "models/project.h"
#include "models/project_financials.h"
#include "models/stok_malzeme.h"

// The figures and sentences of a project's money cards, apart from their widgets: the
// collection status, profitability, the material deviation, the stock question of a budget
// line, and the end reminder with the collection warning. Sums are taken in whole kuruş.
namespace ProjectMoneyRules {

// "Ayarla" for no percentage, else "%" and the value to the nearest whole number.
QString percentChip(std::optional<double> percent);
// A number in a sentence: whole numbers without decimals, others with a decimal comma.
QString plainNumber(double value);

// The collections (`odeme`) among the project's movements.
double collected(const QList<CariHareket>& movements);
// The collections booked against one invoice.
double collectedOn(const QList<CariHareket>& movements, qint64 faturaId);
// Used quantity × the material's cost price, summed; a material not held counts 0.
double usedMaterialCost(const QList<std::pair<qint64, double>>& usage,
                        const QHash<qint64, StokMalzeme>& materials);

struct CollectionStatus {
    double target = 0;
    double collected = 0;
    // Collected over target, held to 0..1; 0 without a target.
    double fraction = 0;
    // "%37 tahsil edildi"
    QString percentText;
    // "₺1.000,00 kaldı" or "Tamamlandı".
    QString remainingText;
    bool complete = false;
    bool hasTarget() const { return target > 0; }
};
// The target is the plan's amount to invoice when above 0, else the accepted quote's amount.
CollectionStatus collectionStatus(double planAmount, std::optional<double> acceptedQuote,
                                  double collected);
inline const QString kNoTargetHint = QStringLiteral(
    "Hedef tutar belirlenmedi — Bütçe & Kâr Planı'na malzeme ekleyin ya da bir "
    "teklifi kabul edin.");

struct CategoryBar {
    QString category;
    double amount = 0;
    // Amount over the whole expense, held to 0..1; 0 when there is no expense.
    double fill = 0;
};
struct Profitability {
    double profit = 0;
    // "Kâr marjı: %-20"; empty when there is no income.
    QString marginText;
    // Largest first.
    QList<CategoryBar> bars;
};
Profitability profitability(const ProjectFinancials& financials);

struct Deviation {
    double planned = 0;
    double actual = 0;
    double difference = 0;
    // "+₺0,00" when under or on plan, "-₺100,00" over it.
    QString amountText;
    QString sentence;
    QString detail;
    bool overPlan() const { return difference < 0; }
};
Deviation deviation(double plannedMaterial, double usedMaterial);

// The question asked when a budget line would leave the stock short, naming `materialName`
// ("Bu malzeme" when empty).
QString stockShortfallText(const QString& materialName, double onHand, double plannedElsewhere,
                           double requested);

// The end reminder: 09:00 on the end date's local day, `hatirlatmaGunOnce` × 24 hours before;
// none while either is missing.
std::optional<QDateTime> reminderTime(const Project& project);
inline const QString kReminderTitle = QStringLiteral("Proje bitişi yaklaşıyor");
QString reminderBody(const Project& project);

// The collection warning: on when a threshold is set and either nothing was ever collected or
// the whole days since the latest collection reach it.
bool collectionWarningActive(const Project& project, const std::optional<QDateTime>& lastCollection,
                             const QDateTime& now);
// "Bu projede hiç tahsilat yapılmadı." or "Son tahsilat: 02 Haz 2026 — eşik aşıldı."
QString collectionWarningText(const std::optional<QDateTime>& lastCollection);

}  // namespace ProjectMoneyRules
