#pragma once

#include <QCoroTask>

#include "models/document_record.h"

class QWidget;

// Opens an archived document with the desktop's program for PDF files. The file comes from the
// current repository: the stored file on this machine, the downloaded copy on a client.
class DocumentOpener {
public:
    // A failure shows in a snack bar while `context` is still shown.
    static QCoro::Task<> open(QWidget* context, DocumentRecord document);
};
