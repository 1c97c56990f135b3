#pragma once

#include <QColor>
#include <QString>

// How the current-account list words a balance (debts less payments): the row's text, the
// side panel's, the dot's colour and the CSV's role label. A balance below 0.001 either way
// is closed.
namespace CariBalanceWords {

inline constexpr double kClosedBelow = 0.001;

bool isClosed(double balance);
bool isCustomer(const QString& role);
// "Alacak: ₺120,00", "Borç: …", "Fazla tahsilat: …", "Fazla ödeme: …" or "Bakiye: kapalı".
QString rowText(const QString& role, double balance);
// "Alacağınız: …", "Borcunuz: …", "Fazla tahsilat: …", "Fazla ödeme: …" or "Bakiye kapalı".
QString panelText(const QString& role, double balance);
// "Müşteri" for a customer, "Tedarikçi" for anyone else.
QString traderLabel(const QString& role);
// The export's role: "Müşteri", "Tedarikçi", "Diğer", else "Çalışan".
QString csvRoleLabel(const QString& role);
// Brown for a positive balance, green for a negative one; none for a closed one.
QColor dotColor(double balance);

}  // namespace CariBalanceWords
