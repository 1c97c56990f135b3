/*
 * Chooses the words and colour for a balance from its sign and the person's role. Each text first
 * rules out a closed balance, then names the direction, and prints the absolute amount because the
 * word already carries the sign.
 */
#include "screens/cari/cari_balance_words.h"

#include <cmath>

#include "screens/cari/cari_colors.h"
#include "utils/turkish_format.h"

namespace CariBalanceWords {

bool isClosed(double balance)
{
    // The bound itself is open: 0.0005 and -0.0005 are closed, 0.001 is not.
    return std::abs(balance) < kClosedBelow;
}

bool isCustomer(const QString& role)
{
    return role == QLatin1String("musteri");
}

QString rowText(const QString& role, double balance)
{
    if (isClosed(balance)) {
        return QStringLiteral("Bakiye: kapalı");
    }
    const bool customer = isCustomer(role);
    QString words;
    // For a balance of 120 a customer's row reads "Alacak: ₺120,00"; at -50 a supplier's reads
    // "Fazla ödeme: ₺50,00".
    if (balance > 0) {
        words = customer ? QStringLiteral("Alacak") : QStringLiteral("Borç");
    } else {
        words = customer ? QStringLiteral("Fazla tahsilat") : QStringLiteral("Fazla ödeme");
    }
    return words + QStringLiteral(": ") + TurkishFormat::formatMoney(std::abs(balance));
}

QString panelText(const QString& role, double balance)
{
    if (isClosed(balance)) {
        return QStringLiteral("Bakiye kapalı");
    }
    const bool customer = isCustomer(role);
    QString words;
    // A zero never gets this far, as isClosed has already returned for it.
    if (balance >= 0) {
        words = customer ? QStringLiteral("Alacağınız") : QStringLiteral("Borcunuz");
    } else {
        words = customer ? QStringLiteral("Fazla tahsilat") : QStringLiteral("Fazla ödeme");
    }
    return words + QStringLiteral(": ") + TurkishFormat::formatMoney(std::abs(balance));
}

QString traderLabel(const QString& role)
{
    return isCustomer(role) ? QStringLiteral("Müşteri") : QStringLiteral("Tedarikçi");
}

QString csvRoleLabel(const QString& role)
{
    if (role == QLatin1String("musteri")) {
        return QStringLiteral("Müşteri");
    }
    if (role == QLatin1String("tedarikci")) {
        return QStringLiteral("Tedarikçi");
    }
    if (role == QLatin1String("diger")) {
        return QStringLiteral("Diğer");
    }
    // An unknown or empty role also ends up here.
    return QStringLiteral("Çalışan");
}

QColor dotColor(double balance)
{
    if (isClosed(balance)) {
        return {};
    }
    // An invalid colour was returned above for closed balances; callers test isValid() to leave
    // the dot out.
    return CariColors::forBalance(balance);
}

}  // namespace CariBalanceWords
