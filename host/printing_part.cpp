/*
 * Loads the printing library on the first request for its backend and keeps the pointer for later
 * calls.
 */
#include "printing_part.h"

#include <QDir>

#include "printing_backend.h"

PrintingPart::PrintingPart(QString path) : m_library(std::move(path)) {}

PrintingBackend* PrintingPart::backend(QString* error)
{
    if (m_backend) {
        return m_backend;
    }
    const auto entry =
        reinterpret_cast<PrintingBackendEntry>(m_library.resolve(kPrintingBackendSymbol));
    // Only a non-null result ends the early return above, so a failure leads to a new resolve next
    // time.
    m_backend = entry ? entry() : nullptr;
    if (!m_backend && error) {
        *error = m_library.errorString();
    }
    return m_backend;
}

QString PrintingPart::pathIn(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("parts/printing.so"));
}
