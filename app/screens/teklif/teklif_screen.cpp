/*
 * Lists the quotes as cards and connects them to editing, deletion, export, PDF output and
 * conversion to a project. Rows read by load() go into the model, the proxy filters and sorts
 * them, and the list frame shows the result and calls back into this class for the user's actions.
 * Two flags asked for once at construction, whether quotes can be written and whether they can be
 * exported, decide which controls appear. Actions that need customer names first check that the
 * persons could be read.
 */
#include "screens/teklif/teklif_screen.h"

#include <QToolButton>

#include "operations/client_offers.h"
#include "operations/export_operations.h"
#include "operations/teklif_operations.h"
#include "providers/app_state.h"
#include "screens/teklif/teklif_editor.h"
#include "screens/teklif/teklif_filter_proxy.h"
#include "screens/teklif/teklif_project_dialog.h"
#include "services/teklif_list.h"
#include "services/ui/print_service.h"
#include "utils/turkish_format.h"
#include "widgets/all_or_one_chips.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/progress_work.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/spotlight_target.h"
#include "widgets/tile_painter.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

// The icon is the same for each quote; the colour alone tells the status.
QPixmap badgeFor(TeklifDurumu status)
{
    return TilePainter::keptLeadBadge(QStringLiteral("request_quote"), teklifDurumuColor(status));
}

}  // namespace

TeklifScreen::TeklifScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Teklifler"), parent),
      m_state(state),
      m_writable(ClientOffers::writable(QStringLiteral("teklif"))),
      m_exports(ClientOffers::offers(QStringLiteral("teklif.excelAktar")))
{
    setObjectName(QStringLiteral("teklifScreen"));

    // The customer's name is looked up through m_state whenever the column is asked for it, since
    // the quote itself holds only the customer's id.
    m_model = new RecordTableModel<Teklif>(
        {{QStringLiteral("Müşteri"),
          [this](const Teklif& t) { return m_state.personName(t.customerId); },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [](const Teklif& t) { return QVariant(badgeFor(t.status)); }},
         {QStringLiteral("Tutar"),
          [](const Teklif& t) -> QString {
              return TurkishFormat::formatMoney(t.amount) + QStringLiteral(" · ") +
                     TurkishFormat::formatShortDateMs(t.date);
          }},
         {QString(), [](const Teklif&) { return QString(); }}},
        this);
    // The proxy has to exist before the frame, which takes both it and the model, and before the
    // chips, which point into it.
    m_proxy = new TeklifFilterProxy(m_model, this);

    // On a client the add button stays, hidden; edit() refuses there.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("Müşteri tekliflerini oluştur ve takip et"),
         .head = ListScreenFrame::Head::barUnderRow,
         .name = QStringLiteral("teklif"),
         .sortLabels = TeklifList::sortLabels(),
         .selectable = m_writable,
         .exports = true,
         .margins = {16, 4, 16, 0},
         .failure = {QStringLiteral("teklifError"), QStringLiteral("lock"),
                     ListRead::Wording::withKind},
         .load = [this] { load(); },
         .listName = QStringLiteral("teklifList"),
         .emptyIcon = QStringLiteral("request_quote"),
         .emptyText = m_writable ? QStringLiteral("\"Teklif Ekle\" ile bir müşteriye fiyat "
                                                  "teklifi oluşturabilirsin.")
                                 : QStringLiteral("Henüz kaydedilmiş teklif yok."),
         .emptyName = QStringLiteral("teklifEmpty"),
         .add = [this] { edit(std::nullopt); },
         .addText = QStringLiteral("Teklif Ekle"),
         .addName = QStringLiteral("teklif-add-fab"),
         .firstText = m_writable ? QStringLiteral("İlk teklifi ekle") : QString(),
         .firstName = QStringLiteral("firstTeklifButton"),
         .exportsOnlyWithRows = true});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this,
            [this](int option) { m_proxy->setSortIndex(option); });
    connect(m_frame->actions(), &ListActionRow::exportRequested, this, [this] { exportCsv(); });

    // The chips receive the address of the proxy's own status, not of a copy, so they and the
    // filter cannot disagree. The address stays good as long as the proxy lives, because
    // statusFilter() returns a reference to its member.
    addAllOrOneChips(m_frame, QStringLiteral("teklifFilter_"),
                     {TeklifDurumu::beklemede, TeklifDurumu::kabulEdildi, TeklifDurumu::reddedildi},
                     &teklifDurumuLabel, &m_proxy->statusFilter(),
                     [this](std::optional<TeklifDurumu> status) { chooseStatus(status); });

    m_delegate = m_frame->paintsCardsWithMenu<Teklif>(
        QStringLiteral("teklifMenu"), [this](const Teklif& quote) { return menuOf(quote); });
    m_frame->opensWith<Teklif>([this](const Teklif& quote) { edit(quote); });
    m_frame->deletesById<Teklif>(QStringLiteral("teklif_"), &TeklifOperations::deleteTeklif,
                                 QStringLiteral("Teklif silinemedi"),
                                 QStringLiteral("Teklif silindi"),
                                 QStringLiteral("%1 teklif silindi"));
    // Names come from the persons at each paint: a changed person shows at once.
    m_frame->repaintOn(&m_state, &AppState::changed);
    // Adding and the card menus need write access and give way to selection mode. Export depends
    // on neither: it counts the rows of the model, not of the proxy, so a status filter that hides
    // every quote still leaves the button visible.
    connect(m_frame, &ListScreenFrame::refreshed, this, [this] {
        const bool selecting = m_frame->isSelecting();
        m_frame->fab()->setVisible(m_writable && !selecting);
        m_frame->actions()->exportButton()->setVisible(m_exports && m_model->rowCount() > 0);
        m_delegate->setShowsMenu(m_writable && !selecting);
    });
    m_frame->finish();
    SpotlightTarget::mark(m_frame->fab(), m_frame->fab()->objectName());
}

QCoro::Task<> TeklifScreen::load()
{
    co_await m_frame->readRows(TeklifOperations::teklifler());
}

// The filter changes first, so that the refresh already works on the new set of visible quotes.
void TeklifScreen::chooseStatus(std::optional<TeklifDurumu> status)
{
    m_proxy->setStatusFilter(status);
    m_frame->refresh();
}

// Each action holds its own copy of the quote, so it still works if the list is read again while
// the menu is open. Conversion is offered only while the quote has no project, which keeps one
// quote from being turned into a second project from here.
QList<PopupAction> TeklifScreen::menuOf(const Teklif& quote)
{
    QList<PopupAction> actions = {
        {QStringLiteral("Düzenle"), QStringLiteral("teklifEditAction"),
         [this, quote] { edit(quote); }},
        {QStringLiteral("PDF Olarak Aç"), QStringLiteral("teklifPdfAction"),
         [this, quote] { exportPdf(quote); }}};
    if (!quote.projectId) {
        actions.append({QStringLiteral("Projeye Dönüştür"), QStringLiteral("teklifConvertAction"),
                        [this, quote] { convertToProject(quote); }});
    }
    actions.append({QStringLiteral("Sil"), QStringLiteral("teklifDeleteAction"),
                    [this, quote] { deleteQuote(quote.id.value_or(0)); }});
    return actions;
}

// The add button, a click on a card and the menu's "Düzenle" all come through here, so this one
// check covers them. Without write access the call does nothing and shows no message.
void TeklifScreen::edit(const std::optional<Teklif>& quote)
{
    if (!m_writable) {
        return;
    }
    m_frame->pushEditor(new TeklifEditor(m_state, quote), &TeklifEditor::saved);
}

// Writes the model's rows, not the proxy's: the chosen status and sort order do not affect the
// file. With "Reddedildi" quotes filtered out of view, for example, they are still exported. The
// result is an empty string when the persons could not be read.
QCoro::Task<QString> TeklifScreen::exportCsv()
{
    // Without the persons every customer's column would be empty in the file.
    if (const std::optional<QString> unread = m_state.personsUnread()) {
        SnackBar::show(this, *unread);
        co_return QString();
    }
    // An unknown customer's column stays empty.
    const auto nameOf = [this](qint64 id) { return m_state.personName(id, QString()); };
    // A named task, not a temporary inside the awaited expression.
    QCoro::Task<QString> shared =
        m_frame->exportCsv(ExportOperations::saveCsv(TeklifList::kCsvName, TeklifList::csvHeaders(),
                                                     TeklifList::csvRows(m_model->rows(), nameOf)),
                           QStringLiteral("Teklifler"));
    co_return co_await std::move(shared);
}

// The quote is taken by value because a coroutine keeps its parameters only as declared: a
// reference could outlive its quote while the PDF is being prepared.
QCoro::Task<> TeklifScreen::exportPdf(Teklif quote)
{
    // Without the persons the document would name "Müşteri" instead of the quote's customer.
    if (const std::optional<QString> unread = m_state.personsUnread(); unread && quote.customerId) {
        SnackBar::show(this, QStringLiteral("PDF oluşturulamadı: ") + *unread);
        co_return;
    }
    const QString customer = TeklifList::pdfCustomer(m_state.employeeById(quote.customerId));
    const std::optional<QByteArray> pdf = co_await awaitWithProgress(
        this, QStringLiteral("PDF hazırlanıyor..."), QStringLiteral("PDF oluşturulamadı: "),
        TeklifOperations::pdf(quote, customer));
    // No bytes means there is nothing to open; the lead for the failure message was already handed
    // to awaitWithProgress().
    if (!pdf) {
        co_return;
    }
    // Opening the finished PDF happens after the awaited work, outside its error handling, so a
    // failure here needs its own catch. It uses the same lead, and the user sees one kind of
    // message for both steps.
    try {
        PrintService::layoutPdf(*pdf);
    } catch (...) {
        showCaughtFailure(this, QStringLiteral("PDF oluşturulamadı: "));
    }
}

// Asks for a name, converts the quote under it and reads the list again. The dialog starts with a
// name proposed from the customer, and the quote is copied into the write step because that runs
// after the dialog has been answered.
QCoro::Task<> TeklifScreen::convertToProject(Teklif quote)
{
    auto* dialog = new TeklifProjectDialog(
        TeklifList::proposedProjectName(m_state.employeeById(quote.customerId)), this);
    // A named task: GCC destroys the copies a lambda holds twice inside an awaited call.
    QCoro::Task<> asked = writeFromDialogThenReload<Project, QString>(
        this, dialog,
        [dialog]() -> std::optional<QString> {
            // The name arrives trimmed, so an untouched empty field and one holding only spaces
            // both give no value, and no project is made.
            const QString name = dialog->projectName();
            return name.isEmpty() ? std::nullopt : std::optional(name);
        },
        [quote](const QString& name) { return TeklifOperations::convertToProject(quote, name); },
        [this] { return load(); });
    co_await std::move(asked);
}
