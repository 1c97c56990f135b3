#pragma once

#include <QString>

#include <QCoroTask>

class AppState;
class FloatingActionButton;
class QWidget;

// "Belge Aktar" of the inbox and the archive: picks PDF files, reads them under a progress
// dialog and pushes the confirmation page with what was read. Refused with `noPersonsText`
// while there is nobody to give documents to, before any file dialog opens.
class DocumentImport {
public:
    static QCoro::Task<> run(QWidget* page, AppState* state, QString noPersonsText);

    // The page's "Belge Aktar" button named `name`, at its lower right corner: runs one import at
    // a time. Hidden where this machine cannot store documents (a client of the office).
    static FloatingActionButton* addButton(QWidget* page, AppState* state, const QString& name,
                                           const QString& noPersonsText);
};
