#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/document_record.h"

// The document reads of the screens that go past the app state's lists. The archive's writes
// stay with the app state, which reloads its lists after each.
class DocumentOperations {
public:
    // A local file that opens the document: the stored file here, a downloaded copy of the
    // office's file on a client, so no path naming the office's disk is handed on.
    static QCoro::Task<QString> openablePath(DocumentRecord document);
    // The documents of one type outside the trash, newest first: this machine's, or the
    // office's on a client (whose ids and files are the office's).
    static QCoro::Task<QList<DocumentRecord>> documentsOfType(QString type);
    // A copy of the document with `text` stamped on its pages, saved among the program's
    // outputs as `fileName`; the path of the copy. Read, stamped and written on a worker.
    static QCoro::Task<QString> stampedCopy(DocumentRecord document, QString text,
                                            QString fileName);
    // The PDF that prints `documents`: one as it is, several joined in their order. The files
    // are read and joined on a worker.
    static QCoro::Task<QByteArray> printable(QList<DocumentRecord> documents);
};
