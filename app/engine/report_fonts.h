#pragma once

#include <QList>
#include <QStringList>

#include <optional>

#include "engine/pdf/pdf_context.h"

// The faces of one PDF build, read from their files anew and registered for the build's
// lifetime. "arial.ttf" and "arialbd.ttf" from the program's assets are used when they are
// there; otherwise the system's Liberation Sans, which has Arial's metrics. DejaVu Sans is
// registered beside them for the signs Liberation Sans lacks, "₺" first of all.
class ReportFonts {
public:
    // Throws AppError when no regular or no bold face can be read.
    ReportFonts();
    ~ReportFonts();
    ReportFonts(const ReportFonts&) = delete;
    ReportFonts& operator=(const ReportFonts&) = delete;

    const PdfFaces& faces() const { return m_faces; }

    // Looks for every face only in `dirs` (by file name); nothing restores the usual places.
    static void setSearchDirsForTesting(std::optional<QStringList> dirs);

private:
    // Registers the first readable file; the family name, or empty when none was readable.
    QString registerFirst(const QStringList& candidates);

    PdfFaces m_faces;
    QList<int> m_fontIds;
};
