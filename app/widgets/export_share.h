#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

// Hands a list's export to the platform's sharing once `writing` (an ExportOperations file,
// written off the window's thread) is done, with `shareText`, while `owner` is still shown;
// `owner` takes no second press meanwhile. A failure shows `failurePrefix` and friendlyError's
// sentence on `owner`. Yields the file's path, empty after a failure.
QCoro::Task<QString> shareExport(QPointer<QWidget> owner, QCoro::Task<QString> writing,
                                 QString shareText, QString failurePrefix = QString());

// Keeps a list's export where the user chooses: once `writing` has made the file in the private
// folder, the save dialog titled `title` offers it under its own name in Documents, the file
// goes there, and "Kaydedildi: <path>" with "Klasörü aç" says where it is. `owner` takes no
// second press meanwhile; a failure shows `failurePrefix` and friendlyError's sentence on it.
// Yields the kept file's path, empty when the user cancelled or the export failed; the private
// copy never stays.
QCoro::Task<QString> saveExport(QPointer<QWidget> owner, QCoro::Task<QString> writing,
                                QString title, QString failurePrefix = QString());

// The same for the CSV "<baseName>_<ms>.csv" of a list's columns and rows.
QCoro::Task<QString> saveCsv(QPointer<QWidget> owner, QString baseName, QStringList headers,
                             QList<QStringList> rows, QString title);

// "Kaydedildi: <path>" on `anchor`'s window, with "Klasörü aç"; a folder the desktop cannot
// open is said so.
void showSavedFile(QWidget* anchor, const QString& path);
