#pragma once

#include <QString>

#include <QCoroTask>

#include "models/document_record.h"

class QWidget;

// "Aç" and "Paylaş" of a document card. Both use the path the current repository can open:
// the stored file on the machine that holds the data, a downloaded copy on a client, so a
// client never hands on a path that names the office's disk. A failure shows its reason in a
// snack bar over `page`; the path, or empty when it failed.
class DocumentFileActions {
public:
    static QCoro::Task<QString> open(QWidget* page, DocumentRecord document);
    static QCoro::Task<QString> share(QWidget* page, DocumentRecord document);
};
