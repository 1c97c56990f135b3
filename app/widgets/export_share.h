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

// The same for the CSV "<baseName>_<ms>.csv" of a list's columns and rows.
QCoro::Task<QString> shareCsv(QPointer<QWidget> owner, QString baseName, QStringList headers,
                              QList<QStringList> rows, QString shareText);
