#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/leave_balance.h"
#include "models/performance_review.h"
#include "models/zimmet_kaydi.h"
#include "operations/person_overview_operations.h"
#include "services/cari_summary.h"

// The value lines of the person overview's cards, and when each is a warning.
namespace Person360Texts {

// What a card says when its read failed.
inline const QString kNotRead = QStringLiteral("Yüklenemedi");

// "Bu ay: 12 tam gün · 1 yarım gün", with " · 2 gelmedi" only when there was an absence.
QString puantaj(const PersonOverviewOperations::MonthCounts& counts);
// "Kalan: 4 gün · Hakediş: 14", or "Bakiye yok".
QString leave(const std::optional<LeaveBalance>& balance);
// "3 eşya zimmette", with " · 1 kayıp" when an item is lost; returned items count in neither.
QString zimmet(const QList<ZimmetKaydi>& items);
// "★★★★☆ · Ç3 2025", or "Değerlendirilmedi".
QString performance(const std::optional<PerformanceReview>& review);
// "Yükleniyor…" without a summary; "Bakiye kapalı" for a closed balance; else who owes whom
// (by the role) and how much, with what is overdue.
QString cari(const std::optional<CariSummary>& summary, const QString& role);
// "5 belge".
QString documents(int count);

// A closed balance: below 0.001 either way, or one that rounds to no kuruş.
bool balanceClosed(double balance);
// Red while the overdue part shows: something overdue on a balance that is not closed.
bool cariWarns(const std::optional<CariSummary>& summary);

}  // namespace Person360Texts
