/*
 * Renders the text form at construction, so what() can return stored bytes. m_what is declared
 * last because toString() reads the other two members.
 */
#include "utils/app_error.h"

AppError::AppError(QString message, ErrorKind kind)
    : m_message(std::move(message)), m_kind(kind), m_what(toString().toUtf8())
{}

QString AppError::toString() const
{
    return errorKindName(m_kind) + QStringLiteral(": ") + m_message;
}
