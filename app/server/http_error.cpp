/*
 * Keeps the refusal's text and the UTF-8 copy what() points into.
 */
#include "server/http_error.h"

HttpError::HttpError(int status, QString text)
    : m_status(status), m_text(std::move(text)), m_what(m_text.toUtf8())
{}
