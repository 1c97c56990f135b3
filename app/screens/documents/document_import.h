#pragma once

#include <QString>

#include <QCoroTask>

class AppState;
class QWidget;

// "Belge Aktar" of the inbox and the archive: picks PDF files, reads them under a progress
// dialog and pushes the confirmation page with what was read. Refused with `noPersonsText`
// while there is nobody to give documents to, before any file dialog opens.
class DocumentImport {
public:
    static QCoro::Task<> run(QWidget* page, AppState* state, QString noPersonsText);
};
