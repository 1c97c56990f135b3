#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "models/onay_talebi.h"

// What the approval screens write about a request: labels, colours, the card's lines and the
// filter. Pure, so the texts are tested without a screen.
namespace OnayTalebiTexts {

// The filter keys of the chips; any other key keeps every request.
inline const QString kAll = QStringLiteral("tumu");
inline const QString kPending = QStringLiteral("beklemede");
inline const QString kApproved = QStringLiteral("onaylandi");
inline const QString kRejected = QStringLiteral("reddedildi");

// The expense categories offered, in order, and the default one.
QStringList categories();
inline const QString kDefaultCategory = QStringLiteral("Diğer");

// "5 Mart 2024".
QString dayText(const QDate& day);

// "Avans", "Harcama", "İzin".
QString kindChip(OnayTuru tur);
// The Material icon of a kind.
QString kindIcon(OnayTuru tur);
// Amber, green and red, as the quotes' statuses.
QColor stateColor(OnayDurumu durum);

// The requests in the key's state, in their order.
QList<OnayTalebi> filtered(const QList<OnayTalebi>& requests, const QString& key);

// "Ali Usta · Avans Talebi", after the name AppState::personName() gives.
QString title(const OnayTalebi& talep, const QString& personName);
// The card's lines after the title, in order: the day range or the amount, the category, the
// project, the time asked, the note, and for a refusal with a reason "Sebep: …".
QString subtitle(const OnayTalebi& talep, const QHash<qint64, QString>& projectNames);

// "Yıllık İzin · 30 Aralık 2026 - 2 Ocak 2027"; empty without both days.
QString leaveLine(const OnayTalebi& talep);
// The decision dialog's title: the kind label, with " · " and the amount for money.
QString decisionTitle(const OnayTalebi& talep);

}  // namespace OnayTalebiTexts
