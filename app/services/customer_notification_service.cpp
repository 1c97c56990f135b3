/*
 * Writes the mail that tells a customer a service request is completed, and sends it over the
 * stored SMTP account. shouldSend judges the recipient and the switch it is given; the sending
 * function checks the account settings itself. Standard exceptions are turned into a text to
 * return, so a failed mail does not interrupt the caller.
 */
#include "services/customer_notification_service.h"

#include <QLocale>

#include "services/smtp_account_service.h"
#include "services/smtp_client.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"

namespace {

// The client's own Turkish text; another failure's description.
QString failureText(const std::exception& error)
{
    // AppError holds its message as a QString; for others what() is read as text in the system's
    // encoding.
    if (const auto* appError = dynamic_cast<const AppError*>(&error)) {
        return appError->message();
    }
    return QString::fromLocal8Bit(error.what());
}

}  // namespace

namespace CustomerNotificationService {

bool shouldSend(const std::optional<QString>& email, bool enabled)
{
    // An address of nothing but blanks counts as none.
    return enabled && email && !email->trimmed().isEmpty();
}

std::pair<QString, QString> buildServisTamamlandiMaili(const QString& deviceLabel,
                                                       const QString& customerName,
                                                       const ServisTalebi& talep, double total)
{
    // A request without a completion time is dated with the current one.
    const QDateTime completed =
        QDateTime::fromMSecsSinceEpoch(talep.tamamlanmaTs.value_or(Clock::nowMs()));
    const QString date =
        TurkishFormat::locale().toString(completed.date(), QStringLiteral("d MMMM yyyy"));
    const QString servisNo = talep.servisNo();
    const QString body =
        QStringLiteral("Sayın ") + customerName + QStringLiteral(",\n\n") + deviceLabel +
        QStringLiteral(" ile ilgili servis talebiniz (") + servisNo + QStringLiteral(") ") + date +
        QStringLiteral(" tarihinde tamamlanmıştır.\n\nToplam tutar: ") +
        TurkishFormat::formatMoney(total) + QStringLiteral("\n\nİlginiz için teşekkür ederiz.");
    // Body first, subject second. Both are strings, so swapping them would still compile; the
    // sending function unpacks them in this order.
    return {body, QStringLiteral("Servis talebiniz tamamlandı — ") + servisNo};
}

// The parameters are taken by value because the coroutine may still need them after the caller's
// own objects are gone. The result is nullopt both for a sent mail and for one that was not
// attempted, and a text for a failure.
QCoro::Task<std::optional<QString>> sendServisTamamlandiBildirimi(QString deviceLabel,
                                                                  QString customerName,
                                                                  QString email, ServisTalebi talep,
                                                                  double total)
{
    std::optional<QString> failure;
    // The outer try covers reading the account and password and building the mail, which come
    // before the client exists.
    try {
        if (!SmtpAccountService::isEnabled()) {
            co_return std::nullopt;
        }
        const std::optional<SmtpAccountSettings> account = SmtpAccountService::load();
        const std::optional<QString> password = SmtpAccountService::getPassword();
        // An account that is not fully set up is no failure, so nothing is reported.
        if (!account || !password || password->isEmpty()) {
            co_return std::nullopt;
        }
        // An address that came in with a line break (from an import, say) is never sent to.
        if (email.contains(QLatin1Char('\r')) || email.contains(QLatin1Char('\n'))) {
            co_return std::nullopt;
        }
        const auto [body, subject] =
            buildServisTamamlandiMaili(deviceLabel, customerName, talep, total);
        SmtpClient client(account->host, account->port);
        // The inner try keeps a failed step from skipping close below. The steps depend on their
        // order: connect, log in, send, quit.
        try {
            co_await client.connectToServer();
            co_await client.login(account->username, *password);
            co_await client.sendMail(body, account->fromAddress, subject, email);
            co_await client.quit();
        } catch (const std::exception& error) {
            failure = failureText(error);
        }
        client.close();
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    co_return failure;
}

}  // namespace CustomerNotificationService
