#include "screens/documents/document_import.h"

#include <QPointer>

#include <optional>

#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/documents/confirm_screen.h"
#include "services/ui/pdf_import_picker.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/floating_action_button.h"
#include "widgets/page_stack.h"
#include "widgets/progress_dialog.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_notifier.h"

namespace {

const QString kImportOffer = QStringLiteral("belgeler.aktar");

// A second press while an import runs does nothing.
QCoro::Task<> importOnce(QPointer<FloatingActionButton> button, QWidget* page, AppState* state)
{
    if (button->property("importing").toBool() || !ClientOffers::offers(kImportOffer)) {
        co_return;
    }
    button->setProperty("importing", true);
    co_await DocumentImport::run(page, state);
    if (button) {
        button->setProperty("importing", false);
    }
}

}  // namespace

FloatingActionButton* DocumentImport::addButton(QWidget* page, AppState* state, const QString& name)
{
    auto* button =
        new FloatingActionButton(QStringLiteral("upload"), QStringLiteral("Belge Aktar"), page);
    button->setObjectName(name);
    // A client has no way to store documents in the office's archive.
    button->setVisible(ClientOffers::offers(kImportOffer));
    button->followCorner();
    QObject::connect(button, &QPushButton::clicked, page,
                     [button, page, state] { importOnce(button, page, state); });
    return button;
}

QCoro::Task<> DocumentImport::run(QWidget* page, AppState* state)
{
    if (state->hasNoEmployees()) {
        // Persons that could not be read are not missing: the reason, not "add one first".
        SnackBar::show(page, state->personsUnread().value_or(kNoPersonsText));
        co_return;
    }
    // Named before the wait: GCC 12 mishandles capturing lambdas made inside a co_await.
    const Reading reading{.firstText = QStringLiteral("Belge seçiliyor..."),
                          .read =
                              [page](ImportService::Progress onProgress) {
                                  return PdfImportPicker::pickAndRead(std::move(onProgress), page);
                              },
                          .persons = [state] { return state->employees(); }};
    co_await readThenConfirm(page, state, reading);
}

QCoro::Task<ConfirmScreen*> DocumentImport::readThenConfirm(QWidget* page, AppState* state,
                                                            Reading reading)
{
    const QPointer<QWidget> self(page);
    auto* message = new TextNotifier(reading.firstText);
    const QPointer<TextNotifier> notifier(message);
    QPointer<ProgressDialog> dialog = new ProgressDialog(message, page->window());
    if (!reading.dialogName.isEmpty()) {
        dialog->setObjectName(reading.dialogName);
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // Named before the wait: GCC 12 mishandles a capturing lambda made inside a co_await.
    const ImportService::Progress onProgress = [notifier](int done, int total) {
        if (notifier) {
            notifier->setText(total < 1 ? QStringLiteral("Belgeler okunuyor...")
                                        : QStringLiteral("%1 / %2 belge okundu")
                                              .arg(TurkishFormat::formatCount(done),
                                                   TurkishFormat::formatCount(total)));
        }
    };
    QList<SourceDoc> sources;
    QList<Employee> persons;
    QList<PlanSegment> plan;
    std::optional<QString> failure;
    try {
        sources = co_await reading.read(onProgress);
        // Whom the pages may be given to is asked of the page, so only while it is there.
        if (self) {
            persons = reading.persons();
            plan = co_await ImportService::plan(sources, persons);
        }
    } catch (...) {
        sources.clear();
        failure = friendlyError(std::current_exception());
    }
    // The dialog cannot be dismissed by hand: it goes even when the page went meanwhile.
    if (dialog) {
        dialog->finish();
    }
    delete message;
    if (!isStillShown(self)) {
        co_return nullptr;
    }
    if (failure) {
        SnackBar::show(self.data(), reading.failurePrefix + *failure);
        co_return nullptr;
    }
    PageStack* target = reading.target ? reading.target() : PageStack::of(self.data());
    if (sources.isEmpty() || !target) {
        co_return nullptr;
    }
    auto* confirm = new ConfirmScreen(sources, plan, persons, state);
    target->push(confirm);
    co_return confirm;
}
