#include "screens/documents/document_import.h"

#include <QPointer>

#include "providers/app_state.h"
#include "screens/documents/confirm_screen.h"
#include "services/import_service.h"
#include "services/ui/pdf_import_picker.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/page_stack.h"
#include "widgets/progress_dialog.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_notifier.h"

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
