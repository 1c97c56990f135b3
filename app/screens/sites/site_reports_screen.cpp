/*
 * Builds the list of site reports from a record model, a card delegate, a thumbnail cache and a
 * list frame, and leads clicks and menu entries to editing, PDF export, the map and deletion. The
 * model and the cache are created first, because the frame and the delegate are built on them.
 * Rows are read through the frame, again after each save in the editor. One read-only flag, taken
 * at construction, turns off adding, editing and deleting.
 */
#include "screens/sites/site_reports_screen.h"

#include "operations/client_offers.h"
#include "operations/site_report_operations.h"
#include "screens/sites/site_report_card_delegate.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sites/site_report_thumbnails.h"
#include "services/url_launch_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/floating_action_button.h"
#include "widgets/page_stack.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/popup_actions.h"
#include "widgets/progress_work.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"

namespace {

// Drawn at twice the card's size, so that the picture stays sharp on a dense screen.
constexpr int kThumbnailPixels = SiteReportCardDelegate::kThumbnail * 2;

}  // namespace

// Write permission is asked for once and kept for the page's life; a later change of the offers
// does not reach an open page.
SiteReportsScreen::SiteReportsScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Proje Günlüğü"), parent),
      m_state(state),
      m_readOnly(!ClientOffers::writable(QStringLiteral("santiye")))
{
    setObjectName(QStringLiteral("siteReportsScreen"));
    m_model = new RecordTableModel<SiteReport>(
        {{QStringLiteral("Rapor"),
          [](const SiteReport& report) { return SiteReportCardDelegate::titleOf(report); }}},
        this);
    m_thumbnails = new SiteReportThumbnails(kThumbnailPixels, this);

    const QString emptyText = m_readOnly
                                  ? QStringLiteral(
                                        "Bu bilgisayardan yeni rapor eklenemez — raporlar sahadaki "
                                        "bilgisayardan giriliyor.")
                                  : QStringLiteral(
                                        "Her gün projede ne yapıldığını, kaç kişi çalıştığını ve "
                                        "fotoğrafları kaydet. Müşteriye tek dokunuşla PDF gönder.");
    const auto add = [this] { edit(std::nullopt); };
    // A read-only page passes an empty add function and a bottom margin of 8. A writable one keeps
    // the floating button's height plus 24 free below the list.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.subtitle = QStringLiteral("Saha ilerlemesini günlük olarak kaydet"),
         .head = ListScreenFrame::Head::subtitleOnly,
         .margins = {16, 8, 16, m_readOnly ? 8 : FloatingActionButton::kHeight + 24},
         .failure = {QStringLiteral("siteReportsError"), QStringLiteral("cloud_off"),
                     ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                     ListRead::Later::snack},
         // The dictated day-end writes reports too.
         .tables = {QStringLiteral("site_reports")},
         .load = [this] { load(); },
         .listName = QStringLiteral("siteReportList"),
         .emptyIcon = QStringLiteral("engineering"),
         .emptyTitle = QStringLiteral("Henüz rapor yok"),
         .emptyText = emptyText,
         .emptyName = QStringLiteral("siteReportsEmpty"),
         .add = m_readOnly ? std::function<void()>() : add,
         .addText = QStringLiteral("Yeni Rapor"),
         .addName = QStringLiteral("siteReportAddFab"),
         .firstText = QStringLiteral("İlk raporu oluştur"),
         .firstName = QStringLiteral("firstReportButton")});

    RecordListView* list = m_frame->list();
    auto* delegate = new SiteReportCardDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_thumbnails, list);
    list->setItemDelegate(delegate);
    // The delegate asks the cache while it paints, so an arrived picture shows only after a
    // repaint.
    m_frame->repaintOn(m_thumbnails, &SiteReportThumbnails::arrived);
    connect(delegate, &SiteReportCardDelegate::menuClicked, this,
            [this](const QModelIndex& index, const QPoint& at) {
                // The model answers with a pointer, null when the index has no record, so it is
                // tested before use.
                if (const SiteReport* report = m_model->recordAt(index)) {
                    popupActions(this, QStringLiteral("siteReportMenu"), menuOf(*report), at);
                }
            });
    connect(delegate, &SiteReportCardDelegate::cardClicked, this, [this](const QModelIndex& index) {
        // On a client a tap opens nothing.
        if (const SiteReport* report = m_model->recordAt(index); report && !m_readOnly) {
            edit(*report);
        }
    });
    // The frame learns here how to delete by id and what to say about it; deleteReport then hands
    // over just the id.
    m_frame->deletesById<SiteReport>(
        QStringLiteral("sitereport_"), &SiteReportOperations::deleteReport,
        QStringLiteral("Rapor silinemedi"), QStringLiteral("Rapor silindi"), QString());
    m_frame->finish();
}

// QCoro tasks start at once, so callers that drop the returned task still get their reload.
QCoro::Task<> SiteReportsScreen::load()
{
    co_await m_frame->readRows(SiteReportOperations::reports());
}

void SiteReportsScreen::edit(const std::optional<SiteReport>& report)
{
    // The method is public and also serves the add button, so it tests the flag itself and does
    // not rely on the click handler's test.
    if (m_readOnly) {
        return;
    }
    auto* editor = new SiteReportEditor(m_state, report);
    connect(editor, &SiteReportEditor::saved, this, [this] { load(); });
    PageStack::pushOver(this, editor);
}

// The entries depend on the offers, the position and the flag: a writable page with both offers
// and a position gives three, a read-only one without a position at most the PDF. Each action
// captures its own copy of the report, so a reload of the model while the menu is open does not
// change what it works on.
QList<PopupAction> SiteReportsScreen::menuOf(const SiteReport& report)
{
    const auto& scheme = AppTheme::current().scheme;
    QList<PopupAction> entries;
    if (ClientOffers::offers(QStringLiteral("santiye.pdf"))) {
        entries.append({QStringLiteral("PDF / Paylaş"), QStringLiteral("pdfAction"),
                        [this, report] { exportPdf(report); },
                        MaterialIcons::icon(QStringLiteral("picture_as_pdf"), scheme.onSurface)});
    }
    // Presence is tested, not the value: a report at latitude 0 and longitude 0 still gets its map
    // entry.
    if (report.latitude && report.longitude &&
        ClientOffers::offers(QStringLiteral("santiye.harita"))) {
        entries.append({QStringLiteral("Haritada Göster"), QStringLiteral("mapAction"),
                        [this, report] { openMap(report); },
                        MaterialIcons::icon(QStringLiteral("map"), scheme.onSurface)});
    }
    if (!m_readOnly) {
        entries.append({QStringLiteral("Sil"), QStringLiteral("deleteAction"),
                        [this, report] { deleteReport(report); },
                        MaterialIcons::icon(QStringLiteral("delete_outline"), scheme.error)});
    }
    return entries;
}

// The report is taken by value because the export goes on after the caller has returned.
QCoro::Task<QString> SiteReportsScreen::exportPdf(SiteReport report)
{
    const std::optional<SiteReportOperations::Pdf> pdf = co_await awaitWithProgress(
        this, QStringLiteral("PDF hazırlanıyor..."), QStringLiteral("PDF hatası: "),
        SiteReportOperations::exportPdf(std::move(report)));
    if (!pdf) {
        co_return QString();
    }
    PdfReadySheet::showFor(this, QStringLiteral("Rapor hazır"), pdf->path,
                           QStringLiteral("Proje Günlük Raporu"));
    co_return pdf->path;
}

void SiteReportsScreen::openMap(const SiteReport& report)
{
    // The menu leaves the entry out without a position, but other callers may not, and
    // dereferencing an empty optional is undefined.
    if (!report.latitude || !report.longitude) {
        return;
    }
    if (!UrlLaunchService::launch(
            SiteReportOperations::mapUrl(*report.latitude, *report.longitude))) {
        SnackBar::show(this, QStringLiteral("Harita açılamadı."));
    }
}

void SiteReportsScreen::deleteReport(const SiteReport& report)
{
    // A report that was not stored yet has no id, and then nothing happens.
    if (!m_readOnly && report.id) {
        m_frame->deleteOne(*report.id);
    }
}
