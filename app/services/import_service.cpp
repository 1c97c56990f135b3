/*
 * Turns PDF files into source documents and splits those into segments by person, with the heavy
 * work on workers. Both reading operations go through readEach() and differ in whether a file that
 * cannot be read is skipped or ends the run. Files are read one at a time, which keeps the
 * documents in list order and lets progress rise step by step. buildSourceDoc() absorbs errors
 * from extracting the page texts, so a damaged PDF still yields a document.
 */
#include "services/import_service.h"

#include <chrono>

#include <QCoroFuture>
#include <QCoroTimer>

#include "engine/document_processor.h"
#include "engine/pdf/pdf_error.h"
#include "services/ocr_service.h"
#include "services/pdf_service.h"
#include "services/worker_task.h"
#include "utils/app_error.h"

QCoro::Task<QList<SourceDoc>> ImportService::readFromPaths(QStringList paths, Progress onProgress)
{
    QList<PickedFile> files;
    files.reserve(paths.size());
    for (const QString& path : paths) {
        files.append(PickedFile(path));
    }
    // Hands on readEach()'s task without being a coroutine itself; readEach() takes its arguments
    // by value, so they live in its own frame.
    return readEach(std::move(files), true, std::move(onProgress));
}

QCoro::Task<QList<PlanSegment>> ImportService::plan(QList<SourceDoc> sources,
                                                    QList<Employee> persons)
{
    auto planning = startOnWorker([sources = std::move(sources), persons = std::move(persons)] {
        return DocumentProcessor::buildPlan(sources, persons);
    });
    co_return (co_await planning).take();
}

QCoro::Task<QList<SourceDoc>> ImportService::readPicked(QList<PickedFile> files,
                                                        Progress onProgress)
{
    return readEach(std::move(files), false, std::move(onProgress));
}

SourceDoc ImportService::buildSourceDoc(const QString& name, const QByteArray& bytes)
{
    SourceDoc document{name, bytes, {}, {}};
    try {
        document.pageTexts = PdfService::extractPagesText(bytes);
    } catch (const PdfError& error) {
        document.unreadable = error.named(name).message();
    } catch (const std::exception&) {
        document.unreadable = PdfError(PdfError::Reason::Damaged, name).message();
    }
    if (!document.unreadable.isEmpty()) {
        // Kept as one empty page: the plan marks it for reading by eye and it can still be
        // assigned by hand and stored whole.
        document.pageTexts = {QString()};
    }
    // The single empty page of an unreadable PDF passes through here too. A page's text is
    // replaced only when something is left after trimming.
    for (QString& text : document.pageTexts) {
        if (SourceDoc::pageLooksEmpty(text)) {
            const QString recognised = OcrService::ocrPage().trimmed();
            if (!recognised.isEmpty()) {
                text = recognised;
            }
        }
    }
    return document;
}

QCoro::Task<QList<SourceDoc>> ImportService::readEach(QList<PickedFile> files, bool skipUnreadable,
                                                      Progress onProgress)
{
    QList<SourceDoc> documents;
    const int total = int(files.size());
    if (onProgress) {
        onProgress(0, total);
    }
    for (int i = 0; i < total; ++i) {
        // A zero timer lets the event loop draw the progress before the file is read.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        // Reading the file and its page texts runs off the window's thread.
        auto reading = startOnWorker(
            [file = files.at(i)] { return buildSourceDoc(file.name(), file.readAsBytes()); });
        // Only an AppError can be skipped; other exceptions end the run in both modes, and the
        // documents read so far go with it.
        try {
            documents.append((co_await reading).take());
        } catch (const AppError&) {
            if (!skipUnreadable) {
                throw;
            }
        }
        // A skipped file counts as handled, so a completed run ends at total even when it returns
        // fewer documents.
        if (onProgress) {
            onProgress(i + 1, total);
        }
    }
    co_return documents;
}
