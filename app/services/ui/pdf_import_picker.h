#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include "engine/source_doc.h"
#include "services/import_service.h"
#include "services/picked_file.h"

class QWidget;

// The import buttons' way in: PDF files chosen in the system's open-file dialog, read into
// source documents for the intake.
class PdfImportPicker {
public:
    // Several PDF files in the dialog's order; an empty list when the user cancels.
    static QList<PickedFile> pickPdfs(QWidget* parent = nullptr);

    // The chosen files read with progress; an empty list when the user cancels. A chosen
    // file that cannot be read ends the operation with its error.
    static QCoro::Task<QList<SourceDoc>> pickAndRead(ImportService::Progress onProgress,
                                                     QWidget* parent = nullptr);

    static QString pdfFilter();
};
