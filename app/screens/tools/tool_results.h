#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "operations/file_tool_operations.h"

class AppState;
class QWidget;
class ToolSheet;

// What the tools pages offer for the files they made: the result sheet with "Orvanta'e ekle
// (kişilere ayır)" (where this machine offers it), "Aç" and "Paylaş", and what each entry does.
// Every failure is shown over the page as "Hata: " and its reason.
class ToolResults {
public:
    static inline const QString kArchiveEntry = QStringLiteral("addToArchive");
    static inline const QString kOpenEntry = QStringLiteral("openResult");
    static inline const QString kShareEntry = QStringLiteral("shareResult");
    static inline const QString kNoPersons =
        QStringLiteral("Önce \"Kişiler\" sekmesinden kişi ekle.");

    // Opens the sheet over `page` without waiting for it; its accepted() tells the choice.
    static ToolSheet* showSheet(QWidget* page, const QString& headline, bool withArchive);

    // The sheet for the made `paths`: "Aç" opens the first, "Paylaş" shares them all, and the
    // archive entry, offered only with `toArchive`, runs it.
    static void offer(QWidget* page, const QString& headline, const QStringList& paths,
                      std::function<void()> toArchive = {});
    // The same for a made PDF, offered for the archive under `prefix` where this machine offers
    // it and there is an app state.
    static void offerPdf(QWidget* page, AppState* state, const QString& headline,
                         const QString& prefix, const FileToolOperations::MadePdf& made);

    // Hands the file to the desktop's program for its type.
    static void open(QWidget* page, const QString& path);
    // Hands every file to the platform's sharing.
    static void share(QWidget* page, const QStringList& paths);
    static void showError(QWidget* page, const QString& reason);

    // Runs `work` with the page busy: `busy(true)` before, `busy(false)` after unless the page
    // went. Its value; none after a failure, shown as "Hata: " and its reason, or when the page
    // went. Made for a PDF and for a list of saved files.
    template <typename T>
    static QCoro::Task<std::optional<T>> runBusy(QWidget* page, std::function<void(bool)> busy,
                                                 std::function<QCoro::Task<T>()> work);

    // The made PDF read for the archive under "<prefix><ms>.pdf" and taken to the import
    // confirmation as a new page. Refused with kNoPersons while there is nobody to give it to.
    static QCoro::Task<> addToArchive(QWidget* page, AppState* state, QString prefix,
                                      QByteArray pdf);
};
