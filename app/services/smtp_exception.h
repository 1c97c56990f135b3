#pragma once

#include "utils/app_error.h"

// A failure of the SMTP client; its message is the Turkish text shown to the user.
class SmtpException : public AppError {
public:
    explicit SmtpException(QString message) : AppError(std::move(message)) {}
};
