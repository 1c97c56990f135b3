#pragma once

#include <QCoro/QCoroTask>

#include <optional>

#include "db/servis_queries.h"

// Completes a service request and then mails the customer in the background. The database
// layer cannot reach the mail, so the completion yields what the mail needs and this piece
// starts it; the mail's outcome never reaches the completion.
namespace ServisCompletionService {

// The completion of ServisQueries::tamamlaServisTalebi (its refusal passes out unchanged).
// When it did something, the customer mail is started and handed back already running:
// callers drop it; tests may wait for it. None when nothing was completed, so no mail.
std::optional<QCoro::Task<>> tamamlaServisTalebi(qint64 id, std::optional<qint64> cashBookId,
                                                 SatisOdemeTuru odemeTuru, double iscilikUcreti);

// The mail after a completion: to the customer's address when the switch is on, about the
// equipment's name, else the device description, else "Cihazınız". Every failure is dropped.
QCoro::Task<> notifyCustomer(ServisQueries::Completion completion);

}  // namespace ServisCompletionService
