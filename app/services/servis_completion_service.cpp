/*
 * Completes the request in the database first and only then starts the customer mail. The
 * completion that the query yields is moved into the mail coroutine, which takes the request and
 * the total from it and reads only the customer and the equipment anew.
 */
#include "services/servis_completion_service.h"

#include "db/database_helper.h"
#include "services/customer_notification_service.h"
#include "services/smtp_account_service.h"

namespace ServisCompletionService {

std::optional<QCoro::Task<>> tamamlaServisTalebi(qint64 id, std::optional<qint64> cashBookId,
                                                 SatisOdemeTuru odemeTuru, double iscilikUcreti)
{
    std::optional<ServisQueries::Completion> completion =
        DatabaseHelper::instance().service().tamamlaServisTalebi(id, cashBookId, odemeTuru,
                                                                 iscilikUcreti);
    if (!completion) {
        return std::nullopt;
    }
    // Runs up to its first wait here and goes on by itself; nothing awaits it.
    return notifyCustomer(std::move(*completion));
}

// The completion is taken by value so that it lives in the coroutine's frame: `talep` refers into
// it and must stay valid after the caller has gone on.
QCoro::Task<> notifyCustomer(ServisQueries::Completion completion)
{
    try {
        DatabaseHelper& db = DatabaseHelper::instance();
        const ServisTalebi& talep = completion.talep;
        const std::optional<Employee> customer = db.persons().getEmployeeById(talep.customerId);
        const std::optional<QString> email =
            customer ? std::optional<QString>(customer->email) : std::nullopt;
        // The mail call below dereferences `customer` and `email` unchecked, so it relies on
        // shouldSend() being false when there is no address.
        if (!CustomerNotificationService::shouldSend(email, SmtpAccountService::isEnabled())) {
            co_return;
        }
        std::optional<Ekipman> ekipman;
        if (talep.ekipmanId) {
            ekipman = db.service().getEkipman(*talep.ekipmanId);
        }
        // The device description is used only when no equipment was found; equipment with an empty
        // name leads straight to the fallback below.
        QString label = ekipman ? ekipman->name : talep.cihazAciklama;
        if (label.isEmpty()) {
            label = QStringLiteral("Cihazınız");
        }
        co_await CustomerNotificationService::sendServisTamamlandiBildirimi(
            label, customer->fullName, *email, talep, completion.total);
    } catch (...) {
        // The completion is committed; a mail that could not go changes nothing of it.
    }
}

}  // namespace ServisCompletionService
