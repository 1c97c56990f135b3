#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include <QCoroTask>

#include "engine/plan_segment.h"
#include "engine/source_doc.h"
#include "models/employee.h"
#include "services/picked_file.h"

// Reads PDF files into source documents for the intake. Both reading operations report
// progress as (files handled, files in all) and yield to the event loop before each file,
// so that a progress display stays current.
class ImportService {
public:
    using Progress = std::function<void(int done, int total)>;

    // One source document per readable file, in the given order; a missing or unreadable
    // file is skipped without a message.
    static QCoro::Task<QList<SourceDoc>> readFromPaths(QStringList paths, Progress onProgress);

    // Files the user chose in a dialog. A file that cannot be read ends the whole operation
    // with its error, as the user asked for exactly these files.
    static QCoro::Task<QList<SourceDoc>> readPicked(QList<PickedFile> files, Progress onProgress);

    // How the read files split into documents by person (DocumentProcessor::buildPlan), made
    // off the window's thread: every page is matched against every person, seconds on a big
    // firm.
    static QCoro::Task<QList<PlanSegment>> plan(QList<SourceDoc> sources, QList<Employee> persons);

    // The page texts of the bytes; a PDF that cannot be read is one page without text.
    // Pages without text go to the recognition hook.
    static SourceDoc buildSourceDoc(const QString& name, const QByteArray& bytes);

private:
    static QCoro::Task<QList<SourceDoc>> readEach(QList<PickedFile> files, bool skipUnreadable,
                                                  Progress onProgress);
};
