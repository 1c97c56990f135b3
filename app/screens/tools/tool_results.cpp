/*
 * Runs a page's work and offers what came of it in a sheet. runBusy brackets the work with the
 * page's busy callback and yields an empty optional when there is no value. offerPdf adds the
 * archive choice only where it can be carried out, and offer sends the chosen entry to open, share
 * or addToArchive. Errors from these steps share one prefix.
 */
#include "screens/tools/tool_results.h"

#include <QFileInfo>
#include <QPointer>

#include "operations/file_tool_operations.h"
#include "providers/app_state.h"
#include "screens/documents/document_import.h"
#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "utils/friendly_error.h"
#include "widgets/sheet_exits.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/tool_sheet.h"
#include "widgets/write_feedback.h"

namespace {

const QString kErrorPrefix = QStringLiteral("Hata: ");

// The made PDF as the one document of the read.
QCoro::Task<QList<SourceDoc>> oneSource(QString prefix, QByteArray pdf)
{
    // The arguments are held by value in the coroutine, so they last through this wait even if the
    // calling lambda is gone.
    const SourceDoc source = co_await FileToolOperations::sourceForArchive(prefix, pdf);
    co_return QList<SourceDoc>{source};
}

}  // namespace

ToolSheet* ToolResults::showSheet(QWidget* page, const QString& headline, bool withArchive)
{
    QList<ToolSheet::Entry> entries;
    if (withArchive) {
        entries.append({kArchiveEntry, QStringLiteral("move_to_inbox"),
                        QStringLiteral("Orvanta'e ekle (kişilere ayır)"),
                        QStringLiteral("Belgeyi okuyup arşive yerleştir")});
    }
    entries.append({kOpenEntry, QStringLiteral("open_in_new"), QStringLiteral("Aç"), {}});
    entries.append({kShareEntry, QStringLiteral("share"), QStringLiteral("Paylaş"), {}});
    auto* sheet = new ToolSheet(headline, entries, page);
    SheetExits::show(sheet);
    return sheet;
}

void ToolResults::offer(QWidget* page, const QString& headline, const QStringList& paths,
                        std::function<void()> toArchive)
{
    // The archive entry appears only with a callback behind it, so the branch below never calls an
    // empty function.
    ToolSheet* sheet = showSheet(page, headline, bool(toArchive));
    // With the page as context, the connection ends when the page is destroyed. Dismissing the
    // sheet without accepting does nothing.
    QObject::connect(sheet, &QDialog::accepted, page, [page, sheet, paths, toArchive] {
        const QString chosen = sheet->chosen();
        if (chosen == kArchiveEntry) {
            toArchive();
        } else if (chosen == kOpenEntry) {
            // Opens only the first of several results, whereas sharing takes them all; `paths`
            // must therefore not be empty.
            open(page, paths.constFirst());
        } else if (chosen == kShareEntry) {
            share(page, paths);
        }
    });
}

void ToolResults::offerPdf(QWidget* page, AppState* state, const QString& headline,
                           const QString& prefix, const FileToolOperations::MadePdf& made)
{
    std::function<void()> toArchive;
    if (state != nullptr && FileToolOperations::offersArchive()) {
        // Keeps the PDF's bytes, so archiving does not depend on the saved file still being there.
        toArchive = [page, state, prefix, bytes = made.bytes] {
            addToArchive(page, state, prefix, bytes);
        };
    }
    offer(page, headline, {made.path}, std::move(toArchive));
}

template <typename T>
QCoro::Task<std::optional<T>> ToolResults::runBusy(QWidget* page, std::function<void(bool)> busy,
                                                   std::function<QCoro::Task<T>()> work)
{
    // Becomes null if the page is destroyed during the wait. The busy callback works on the page's
    // widgets, so it is called again only after this pointer has been checked.
    const QPointer<QWidget> self(page);
    // Comes before work() is called, since a task runs up to its first wait at once and a second
    // click must already find the page busy.
    busy(true);
    // What was saved stays saved; a closed page shows nothing.
    std::optional<T> value = co_await awaitValue(self, work(), kErrorPrefix);
    if (isStillShown(self)) {
        busy(false);
    }
    co_return value;
}

// The template's body is in this source file, so each result type needs its own instantiation
// here; a new one without it fails to link.
template QCoro::Task<std::optional<FileToolOperations::MadePdf>> ToolResults::runBusy(
    QWidget*, std::function<void(bool)>, std::function<QCoro::Task<FileToolOperations::MadePdf>()>);
template QCoro::Task<std::optional<QStringList>> ToolResults::runBusy(
    QWidget*, std::function<void(bool)>, std::function<QCoro::Task<QStringList>()>);

void ToolResults::open(QWidget* page, const QString& path)
{
    if (!FileOpenService::open(path)) {
        showError(page, QStringLiteral("Dosya açılamadı: ") + QFileInfo(path).fileName());
    }
}

void ToolResults::share(QWidget* page, const QStringList& paths)
{
    // One file is announced by its name, three as "3 dosya".
    const QString text = paths.size() == 1 ? QFileInfo(paths.constFirst()).fileName()
                                           : QStringLiteral("%1 dosya").arg(paths.size());
    try {
        FileShareService::shareFiles(paths, text);
    } catch (...) {
        // Sharing reports failure by throwing, unlike open, which returns false. The exception is
        // turned into a message here so that it does not escape into Qt's event loop.
        showError(page, friendlyError(std::current_exception()));
    }
}

void ToolResults::showError(QWidget* page, const QString& reason)
{
    SnackBar::show(page, kErrorPrefix + reason);
}

QCoro::Task<> ToolResults::addToArchive(QWidget* page, AppState* state, QString prefix,
                                        QByteArray pdf)
{
    // Persons that could not be read are a failure, not a directory to fill first.
    if (const std::optional<QString> unread = state ? state->personsUnread() : std::nullopt) {
        showError(page, *unread);
        co_return;
    }
    // A null state passes the check above with no reason to show and ends here, so the code below
    // can use `state` freely.
    if (!state || state->hasNoEmployees()) {
        SnackBar::show(page, kNoPersons);
        co_return;
    }
    // Named before the wait: GCC 12 mishandles capturing lambdas made inside a co_await.
    const DocumentImport::Reading reading{
        .firstText = QStringLiteral("Belge okunuyor..."),
        .read = [prefix, pdf](const ImportService::Progress&) { return oneSource(prefix, pdf); },
        .persons = [state] { return state->employees(); },
        .failurePrefix = kErrorPrefix};
    // `reading` is a local of this coroutine and so stays alive until the wait is over.
    co_await DocumentImport::readThenConfirm(page, state, reading);
}
