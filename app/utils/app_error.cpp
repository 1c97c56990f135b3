#include "utils/app_error.h"

AppError::AppError(QString message, QString kind)
    : m_message(std::move(message)), m_kind(std::move(kind)), m_what(toString().toUtf8())
{}
