#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

#include "models/servis_talebi.h"

// The short mail that tells a customer that their service request is completed. Whether it
// goes at all is the firm-wide switch and the stored outgoing account.
namespace CustomerNotificationService {

// True only when the switch is on and the address is not blank.
bool shouldSend(const std::optional<QString>& email, bool enabled);

// Body and subject of the mail; the date is the completion's, or today without one.
std::pair<QString, QString> buildServisTamamlandiMaili(const QString& deviceLabel,
                                                       const QString& customerName,
                                                       const ServisTalebi& talep, double total);

// None when the mail went out or was not to be sent (switch off, no account, no password, a
// line break in the address); otherwise the text of the failure. Never throws.
QCoro::Task<std::optional<QString>> sendServisTamamlandiBildirimi(QString deviceLabel,
                                                                  QString customerName,
                                                                  QString email, ServisTalebi talep,
                                                                  double total);

}  // namespace CustomerNotificationService
