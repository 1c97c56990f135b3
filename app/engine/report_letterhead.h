#pragma once

#include <QDateTime>
#include <QString>

#include "models/company_info.h"

// What a document takes from the program besides its records: the firm's identity and the
// moment it is built. Taken on the UI thread, where the preferences and the clock live, and
// handed to the build, which runs on a worker; the build reads the logo file itself.
struct ReportLetterhead {
    // The stored texts; the logo is read from `logoFile` when the document is built.
    CompanyInfo company;
    QString logoFile;
    // Shown in the page header and the closing line.
    QDateTime builtAt;

    // The firm's texts as stored now, the logo file's place and the clock's now.
    static ReportLetterhead current();
};
