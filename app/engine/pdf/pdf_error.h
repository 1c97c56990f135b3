#pragma once

#include <QString>

#include "utils/app_error.h"

// Why a PDF could not be read, copied or written, as one Turkish sentence that names the file
// when its name is known.
class PdfError : public FormatError {
public:
    enum class Reason {
        // The file is no PDF, or too damaged to open.
        Damaged,
        // It opens only with a password the program does not have.
        PasswordProtected,
        // Its pages did not read within the time and memory a page may take.
        TooHeavy,
        // Not every page asked for could be read out of it or written.
        PagesLost,
    };

    explicit PdfError(Reason reason, const QString& fileName = QString());

    Reason reason() const { return m_reason; }
    // The same failure told of the named file.
    PdfError named(const QString& fileName) const { return PdfError(m_reason, fileName); }

    static QString text(Reason reason, const QString& fileName = QString());

private:
    Reason m_reason;
};
