/*
 * Shows an open dialog for several PDF files and passes the chosen ones, in order, to
 * ImportService, whose task gives back the documents.
 */
#include "services/ui/pdf_import_picker.h"

#include <QFileDialog>

#include "utils/app_paths.h"

QString PdfImportPicker::pdfFilter()
{
    return QStringLiteral("PDF dosyaları (*.pdf)");
}

QList<PickedFile> PdfImportPicker::pickPdfs(QWidget* parent)
{
    QList<PickedFile> files;
    const QStringList paths = QFileDialog::getOpenFileNames(parent, QStringLiteral("PDF seç"),
                                                            AppPaths::documentsDir(), pdfFilter());
    for (const QString& path : paths) {
        files.append(PickedFile(path));
    }
    return files;
}

QCoro::Task<QList<SourceDoc>> PdfImportPicker::pickAndRead(ImportService::Progress onProgress,
                                                           QWidget* parent)
{
    QList<PickedFile> files = pickPdfs(parent);
    // A cancel ends here, so the import service is not started for an empty list and `onProgress`
    // is not called.
    if (files.isEmpty()) {
        co_return QList<SourceDoc>();
    }
    co_return co_await ImportService::readPicked(std::move(files), std::move(onProgress));
}
