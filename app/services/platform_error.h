#pragma once

#include "utils/app_error.h"

// A failure answered by one of the host's native channels; keeps the channel's code.
class PlatformError : public AppError {
public:
    PlatformError(QString message, QString code)
        : AppError(std::move(message), ErrorKind::platformException), m_code(std::move(code))
    {}
    const QString& code() const noexcept { return m_code; }

private:
    QString m_code;
};
