#include "screens/sites/site_reports_screen.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/site_report_operations.h"
#include "screens/sites/site_report_card_delegate.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sites/site_report_thumbnails.h"
#include "services/app_shortcut_registry.h"
#include "services/url_launch_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/loading_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/progress_work.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"

namespace {

const QString kSiteReportsTable = QStringLiteral("site_reports");
const QString kUndoPrefix = QStringLiteral("sitereport_");
// Drawn at twice the card's size, so that the picture stays sharp on a dense screen.
constexpr int kThumbnailPixels = SiteReportCardDelegate::kThumbnail * 2;

void deleteStoredReport(const SiteReport& report)
{
    DeferredWrite::run(SiteReportOperations::deleteReport(report.id.value_or(0)),
                       QStringLiteral("Rapor silinemedi"));
}

}  // namespace

SiteReportsScreen::SiteReportsScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Proje Günlüğü"), parent),
      m_state(state),
      m_readOnly(!ClientOffers::writable(QStringLiteral("santiye")))
{
    setObjectName(QStringLiteral("siteReportsScreen"));
    body()->addWidget(
        moduleSubtitleBar(QStringLiteral("Saha ilerlemesini günlük olarak kaydet"), this));

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    // Room under the last card for the floating button.
    column->setContentsMargins(16, 8, 16, m_readOnly ? 8 : FloatingActionButton::kHeight + 24);

    m_model = new RecordTableModel<SiteReport>(
        {{QStringLiteral("Rapor"),
          [](const SiteReport& report) { return SiteReportCardDelegate::titleOf(report); }}},
        this);
    m_thumbnails = new SiteReportThumbnails(kThumbnailPixels, this);

    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("siteReportList"));
    m_list->setModel(m_model);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    auto* delegate = new SiteReportCardDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_thumbnails,
        m_list);
    m_list->setItemDelegate(delegate);
    connect(m_thumbnails, &SiteReportThumbnails::arrived, m_list->viewport(),
            [this] { m_list->viewport()->update(); });
    connect(delegate, &SiteReportCardDelegate::menuClicked, this,
            [this](const QModelIndex& index, const QPoint& at) {
                if (const SiteReport* report = m_model->recordAt(index)) {
                    QMenu* menu = menuFor(*report, this);
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(at);
                }
            });
    connect(delegate, &SiteReportCardDelegate::cardClicked, this, [this](const QModelIndex& index) {
        // On a client a tap opens nothing.
        if (const SiteReport* report = m_model->recordAt(index); report && !m_readOnly) {
            edit(*report);
        }
    });
    m_results->addWidget(m_list);

    QPushButton* first = nullptr;
    if (!m_readOnly) {
        first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                QStringLiteral("İlk raporu oluştur"));
        first->setObjectName(QStringLiteral("firstReportButton"));
        first->setProperty("variant", QStringLiteral("filled"));
        connect(first, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    }
    m_empty = new EmptyState(
        QStringLiteral("engineering"), QStringLiteral("Henüz rapor yok"),
        m_readOnly ? QStringLiteral("Bu bilgisayardan yeni rapor eklenemez — raporlar sahadaki "
                                    "bilgisayardan giriliyor.")
                   : QStringLiteral("Her gün projede ne yapıldığını, kaç kişi çalıştığını ve "
                                    "fotoğrafları kaydet. Müşteriye tek dokunuşla PDF gönder."),
        first, m_results);
    m_empty->setObjectName(QStringLiteral("siteReportsEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);

    if (!m_readOnly) {
        m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Yeni Rapor"), this);
        m_fab->setObjectName(QStringLiteral("siteReportAddFab"));
        connect(m_fab, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
        AppShortcutRegistry::registerAddNew(this, [this] { edit(std::nullopt); });
    }

    connect(m_model, &QAbstractItemModel::modelReset, this, &SiteReportsScreen::refresh);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SiteReportsScreen::refresh);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SiteReportsScreen::refresh);
    // The dictated day-end writes reports too.
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (!m_loading && tables.contains(kSiteReportsTable)) {
                    QTimer::singleShot(0, this, [this] { load(); });
                }
            });
    refresh();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    QTimer::singleShot(0, this, [this] { load(); });
}

SiteReportsScreen::~SiteReportsScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QCoro::Task<> SiteReportsScreen::load()
{
    const QPointer<QWidget> self(this);
    QList<SiteReport> reports;
    std::exception_ptr failure;
    try {
        reports = co_await SiteReportOperations::reports();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (!failure) {
        m_loading = false;
        m_error.clear();
        m_body->clearFailure();
        m_model->setRows(std::move(reports));
    } else if (m_loading) {
        // Nothing to show yet: the reason takes the spinner's place.
        m_loading = false;
        m_error = friendlyError(failure);
        m_body->setFailure(m_error, QStringLiteral("cloud_off"),
                           QStringLiteral("siteReportsError"));
    } else {
        // The cards shown stay; the reason shows once.
        SnackBar::show(this, friendlyError(failure));
    }
    refresh();
}

void SiteReportsScreen::refresh()
{
    m_body->showState(m_loading, m_content);
    m_results->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    placeFab();
}

void SiteReportsScreen::edit(const std::optional<SiteReport>& report)
{
    if (m_readOnly) {
        return;
    }
    auto* editor = new SiteReportEditor(m_state, report);
    connect(editor, &SiteReportEditor::saved, this, [this] { load(); });
    PageStack::pushOver(this, editor);
}

QMenu* SiteReportsScreen::menuFor(const SiteReport& report, QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("siteReportMenu"));
    if (ClientOffers::offers(QStringLiteral("santiye.pdf"))) {
        QAction* pdf =
            menu->addAction(MaterialIcons::icon(QStringLiteral("picture_as_pdf"), scheme.onSurface),
                            QStringLiteral("PDF / Paylaş"));
        pdf->setObjectName(QStringLiteral("pdfAction"));
        connect(pdf, &QAction::triggered, this, [this, report] { exportPdf(report); });
    }
    if (report.latitude && report.longitude &&
        ClientOffers::offers(QStringLiteral("santiye.harita"))) {
        QAction* map = menu->addAction(MaterialIcons::icon(QStringLiteral("map"), scheme.onSurface),
                                       QStringLiteral("Haritada Göster"));
        map->setObjectName(QStringLiteral("mapAction"));
        connect(map, &QAction::triggered, this, [this, report] { openMap(report); });
    }
    if (!m_readOnly) {
        QAction* remove =
            menu->addAction(MaterialIcons::icon(QStringLiteral("delete_outline"), scheme.error),
                            QStringLiteral("Sil"));
        remove->setObjectName(QStringLiteral("deleteAction"));
        connect(remove, &QAction::triggered, this, [this, report] { deleteReport(report); });
    }
    return menu;
}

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
    if (m_readOnly || !report.id) {
        return;
    }
    UndoableDeletion::removeOne<SiteReport>(this, m_model, *report.id,
                                            kUndoPrefix + QString::number(*report.id),
                                            &deleteStoredReport, QStringLiteral("Rapor silindi"));
}

void SiteReportsScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void SiteReportsScreen::placeFab()
{
    if (m_fab) {
        m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
        m_fab->raise();
    }
}
