#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "models/app_user.h"
#include "models/project.h"
#include "models/stok_hareket.h"

// The small rules of one project's page, apart from its widgets: the days left, who sees the
// money sections and the material usage of the project's stock movements.
namespace ProjectPageRules {

// How close the end is: overdue, at most a week away, or further.
enum class CountdownTone { overdue, near, far };
constexpr int kNearDays = 7;

// Whole calendar days from `today` to the end date (negative once passed); none without an end
// date and for a finished or cancelled project.
std::optional<int> countdown(const Project& project, const QDate& today);
CountdownTone countdownTone(int days);
// "3 gün kaldı", "1 gün gecikti".
QString countdownText(int days);

// Whether the page shows the budget, collection, financial-summary, profitability and deviation
// sections to the local profile `current` (none is the owner). A restricted profile sees them
// only as "proje_muduru" linked to the project's manager.
bool showsMoneySections(const std::optional<AppUser>& current, const Project& project);

// Used quantity per material over movements given newest first, materials in the order of
// their newest movement. Every kind counts: only a stock-out can name a project.
QList<std::pair<qint64, double>> materialUsage(const QList<StokHareket>& newestFirst);

// "dd MMM yyyy" dates of the project joined by " – "; empty without either date.
QString dateRange(const Project& project);

}  // namespace ProjectPageRules
