#pragma once

#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/document_record.h"

class AppState;
class QWidget;

// "Aç" and "Paylaş" of a document card. Both use the path the current repository can open:
// the stored file on the machine that holds the data, a downloaded copy on a client, so a
// client never hands on a path that names the office's disk. A failure shows its reason in a
// snack bar over `page`; the path, or empty when it failed.
class DocumentFileActions {
public:
    static QCoro::Task<QString> open(QWidget* page, DocumentRecord document);
    // Shared under `title` where one is given.
    static QCoro::Task<QString> share(QWidget* page, DocumentRecord document, QString title = {});

    // "Belge çöpe taşınsın mı?", then the document to the trash; whether it went there with
    // `page` still shown.
    static QCoro::Task<bool> moveToTrash(QWidget* page, AppState& state, qint64 documentId);
    // Tells on `page` the name an assignment learned, if any.
    static void tellLearned(QWidget* page, const std::optional<QString>& alias);
};
