#include "screens/documents/document_import.h"

#include <QPointer>

#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/documents/confirm_screen.h"
#include "services/import_service.h"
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
QCoro::Task<> importOnce(QPointer<FloatingActionButton> button, QWidget* page, AppState* state,
                         QString noPersonsText)
{
    if (button->property("importing").toBool() || !ClientOffers::offers(kImportOffer)) {
        co_return;
    }
    button->setProperty("importing", true);
    co_await DocumentImport::run(page, state, std::move(noPersonsText));
    if (button) {
        button->setProperty("importing", false);
    }
}

}  // namespace

FloatingActionButton* DocumentImport::addButton(QWidget* page, AppState* state, const QString& name,
                                                const QString& noPersonsText)
{
    auto* button =
        new FloatingActionButton(QStringLiteral("upload"), QStringLiteral("Belge Aktar"), page);
    button->setObjectName(name);
    // A client has no way to store documents in the office's archive.
    button->setVisible(ClientOffers::offers(kImportOffer));
    button->followCorner();
    QObject::connect(button, &QPushButton::clicked, page, [button, page, state, noPersonsText] {
        importOnce(button, page, state, noPersonsText);
    });
    return button;
}

QCoro::Task<> DocumentImport::run(QWidget* page, AppState* state, QString noPersonsText)
{
    if (state->hasNoEmployees()) {
        SnackBar::show(page, noPersonsText);
        co_return;
    }
    const QPointer<QWidget> self(page);
    auto* message = new TextNotifier(QStringLiteral("Belge seçiliyor..."));
    QPointer<ProgressDialog> dialog = new ProgressDialog(message, page->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QList<SourceDoc> sources;
    QList<PlanSegment> plan;
    try {
        sources = co_await PdfImportPicker::pickAndRead(
            [message](int done, int total) {
                message->setText(total < 1 ? QStringLiteral("Belgeler okunuyor...")
                                           : QStringLiteral("%1 / %2 belge okundu")
                                                 .arg(TurkishFormat::formatCount(done),
                                                      TurkishFormat::formatCount(total)));
            },
            self.data());
        plan = co_await ImportService::plan(sources, state->employees());
    } catch (...) {
        sources.clear();
        if (isStillShown(self)) {
            SnackBar::show(self.data(), friendlyError(std::current_exception()));
        }
    }
    if (dialog) {
        dialog->finish();
    }
    delete message;
    if (!isStillShown(self) || sources.isEmpty()) {
        co_return;
    }
    if (PageStack* target = PageStack::of(self.data())) {
        target->push(new ConfirmScreen(sources, plan, state->employees(), state));
    }
}
