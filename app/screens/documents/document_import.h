#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/employee.h"
#include "services/import_service.h"

class AppState;
class ConfirmScreen;
class FloatingActionButton;
class PageStack;
class QWidget;

// "Belge Aktar" of the inbox and the archive: picks PDF files, reads them under a progress
// dialog and pushes the confirmation page with what was read. Refused with kNoPersonsText
// while there is nobody to give documents to, before any file dialog opens.
class DocumentImport {
public:
    // Where persons are added: the "Kişiler" tab, the one the program has.
    static inline const QString kNoPersonsText =
        QStringLiteral("Önce \"Kişiler\" sekmesinden en az bir çalışan ekle.");

    static QCoro::Task<> run(QWidget* page, AppState* state);

    // The page's "Belge Aktar" button named `name`, at its lower right corner: runs one import at
    // a time. Hidden where this machine cannot store documents (a client of the office).
    static FloatingActionButton* addButton(QWidget* page, AppState* state, const QString& name);

    // How documents come to the confirmation page: the read, told of its progress, and whom
    // their pages may be given to, asked once they are read.
    struct Reading {
        // What the progress dialog says until the read tells how far it is.
        QString firstText;
        std::function<QCoro::Task<QList<SourceDoc>>(ImportService::Progress)> read;
        std::function<QList<Employee>()> persons;
        // Words before a failure's sentence in the snack bar.
        QString failurePrefix = {};
        QString dialogName = {};
        // The stack the page goes on; the page's own when not given.
        std::function<PageStack*()> target = {};
    };
    // Reads the documents under the progress dialog ("n / m belge okundu"), plans them among the
    // persons and pushes the confirmation page, which is returned. Nothing is pushed when
    // nothing was read, when `page` went, or after a failure, whose friendlyError sentence shows
    // over `page`.
    static QCoro::Task<ConfirmScreen*> readThenConfirm(QWidget* page, AppState* state,
                                                       Reading reading);
};
