/*
 * Turns document records into local file paths through the repository, then does the PDF work on
 * those paths on a worker. The paths are awaited in the calling coroutine first, so the worker
 * lambdas hold only paths and text and never touch the repository. Lists of one type come from
 * this machine's database, or from the office's whole archive, filtered and sorted here.
 */
#include "operations/document_operations.h"

#include <algorithm>

#include <QFileInfo>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "services/pdf_service.h"
#include "services/pdf_tools.h"
#include "services/stamp_service.h"
#include "services/storage_service.h"
#include "services/worker_task.h"

QCoro::Task<QString> DocumentOperations::openablePath(DocumentRecord document)
{
    co_return co_await DataRepository::instance()->resolveOpenablePath(std::move(document));
}

namespace {

// The office gives the whole archive; its documents of `type` are kept, newest first.
QCoro::Task<QList<DocumentRecord>> officeDocumentsOfType(DataRepository& office, QString type)
{
    QList<DocumentRecord> all = co_await office.getAllDocuments();
    QList<DocumentRecord> documents;
    for (DocumentRecord& document : all) {
        if (document.docType == type) {
            documents.append(std::move(document));
        }
    }
    // Stable, so that documents with an equal createdAt stay in the order the office gave them.
    std::stable_sort(
        documents.begin(), documents.end(),
        [](const DocumentRecord& a, const DocumentRecord& b) { return a.createdAt > b.createdAt; });
    co_return documents;
}

}  // namespace

QCoro::Task<QList<DocumentRecord>> DocumentOperations::documentsOfType(QString type)
{
    // A type may hold thousands of documents with their page texts.
    return ReaderReads::orOffice(
        [type] { return DatabaseHelper::instance().documents().getDocumentsByType(type); },
        [type](DataRepository& office) { return officeDocumentsOfType(office, type); });
}

QCoro::Task<QString> DocumentOperations::stampedCopy(DocumentRecord document, QString text,
                                                     QString fileName)
{
    const QString path = co_await openablePath(std::move(document));
    // The lambda owns its path, text and name, so the worker does not depend on this coroutine's
    // frame.
    auto stamping = startOnWorker([path, text = std::move(text), fileName = std::move(fileName)] {
        return StorageService::saveOutput(StampService::stamp(PdfService::readFile(path), text),
                                          fileName);
    });
    co_return (co_await stamping).take();
}

QCoro::Task<QByteArray> DocumentOperations::printable(QList<DocumentRecord> documents)
{
    QStringList paths;
    for (DocumentRecord& document : documents) {
        // Awaited one after another, which keeps the paths in the order of the documents; if one
        // fails, the exception ends the call before any file is read for joining.
        paths.append(co_await openablePath(std::move(document)));
    }
    auto joining = startOnWorker([paths] {
        QList<PdfTools::NamedPdf> files;
        for (const QString& path : paths) {
            files.append({QFileInfo(path).fileName(), PdfService::readFile(path)});
        }
        // A single file's bytes go out untouched, without a pass through the merge; an empty list
        // does reach mergePdfs.
        return files.size() == 1 ? files.constFirst().bytes : PdfTools::mergePdfs(files);
    });
    co_return (co_await joining).take();
}
