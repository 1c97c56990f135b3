#pragma once

#include <QString>

#include <optional>

#include "services/smtp_account_settings.h"

// The outgoing mail account in the preference store, its password only in the secure store,
// and the firm-wide switch for mails to customers about completed service requests. Nothing
// is validated here: the settings screen saves an account only after a test mail went out.
namespace SmtpAccountService {

// None while no user name is stored.
std::optional<SmtpAccountSettings> load();
bool isConfigured();
bool isEnabled();
void setEnabled(bool on);
// A blank sender stores the user name as sender; the password is kept as typed.
void save(const QString& fromAddress, const QString& host, const QString& password, int port,
          const QString& username);
// Forgets the account and its password, and switches the customer mail off.
void clear();
std::optional<QString> getPassword();

}  // namespace SmtpAccountService
