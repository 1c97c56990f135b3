#pragma once

#include <QString>

#include "services/pdf_page_reader.h"

// Tighter bounds for the page reader (and another reading program, when given) while it lives;
// the program's own afterwards.
class PageReaderBounds {
public:
    explicit PageReaderBounds(const PdfPageReader::Limits& limits, const QString& program = {})
        : m_program(PdfPageReader::program())
    {
        PdfPageReader::setLimits(limits);
        if (!program.isEmpty()) {
            PdfPageReader::setProgram(program);
        }
    }
    ~PageReaderBounds()
    {
        PdfPageReader::setLimits(PdfPageReader::kLimits);
        PdfPageReader::setProgram(m_program);
    }
    PageReaderBounds(const PageReaderBounds&) = delete;
    PageReaderBounds& operator=(const PageReaderBounds&) = delete;

private:
    QString m_program;
};
