/*
 * Offers the exports of a book's cash entries from one menu button. The entries come from a
 * callable that is asked anew for each summary, PDF or CSV, so an export covers what it returns at
 * that moment. The template path goes through a pushed page first and then joins the same
 * exportPdf() as the direct one. Sheets, progress and pages belong to the given screen, not to the
 * button.
 */
#include "screens/cash/cash_export_button.h"

#include <QMenu>

#include <memory>

#include "engine/cash_category_summary.h"
#include "operations/cash_operations.h"
#include "screens/cash/category_summary_sheet.h"
#include "screens/reports/report_template_builder_screen.h"
#include "theme/material_icons.h"
#include "widgets/export_share.h"
#include "widgets/page_stack.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/progress_work.h"
#include "widgets/still_shown.h"

CashExportButton::CashExportButton(QString bookName, Entries entries, QWidget* screen,
                                   QWidget* parent)
    : QToolButton(parent),
      m_bookName(std::move(bookName)),
      m_entries(std::move(entries)),
      m_screen(screen)
{
    setObjectName(QStringLiteral("cashExportButton"));
    setToolTip(QStringLiteral("Dışa aktar"));
    const QColor ink = palette().text().color();
    setIcon(MaterialIcons::icon(QStringLiteral("ios_share"), ink));
    setAutoRaise(true);
    // A click opens the menu straight away; the button has no action of its own.
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cashExportMenu"));
    // Captures the constructor's locals by reference, so it may be used only in here. The action
    // itself is moved into the connection and lives on with it.
    const auto add = [&](const char* name, const QString& icon, const QString& text,
                         std::function<void()> action) {
        QAction* item = menu->addAction(MaterialIcons::icon(icon, ink), text);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, std::move(action));
    };
    add("categorySummaryAction", QStringLiteral("pie_chart"), QStringLiteral("Kategori özeti"),
        [this] { showCategorySummary(); });
    add("pdfExportAction", QStringLiteral("picture_as_pdf"), QStringLiteral("PDF olarak"),
        [this] { exportPdf(); });
    add("templateExportAction", QStringLiteral("view_column"), QStringLiteral("Şablonlar"),
        [this] { pickTemplateAndExport(); });
    add("csvExportAction", QStringLiteral("table_chart"), QStringLiteral("Excel / CSV"),
        [this] { exportCsv(); });
    setMenu(menu);
}

void CashExportButton::showCategorySummary()
{
    if (!isStillShown(m_screen)) {
        return;
    }
    auto* sheet = new CategorySummarySheet(CashCategorySummary::summarize(m_entries()), m_screen);
    // open() returns at once, so the sheet has to delete itself when closed.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

QCoro::Task<> CashExportButton::exportPdf(std::optional<QList<TemplateColumn>> columns)
{
    // The coroutine outlasts this call. A QPointer turns null if the screen is destroyed during
    // the wait, where a raw pointer would dangle.
    const QPointer<QWidget> screen = m_screen;
    if (!isStillShown(screen)) {
        co_return;
    }
    const std::optional<QString> path = co_await awaitWithProgress(
        screen, QStringLiteral("Kasa tablosu hazırlanıyor..."), QStringLiteral("PDF hatası: "),
        CashOperations::savePdf(m_bookName, m_entries(), std::move(columns)));
    // No path means there is no file to offer, so the ready sheet is skipped.
    if (!path) {
        co_return;
    }
    PdfReadySheet::showFor(screen, QStringLiteral("Kasa tablosu PDF hazır"), *path,
                           m_bookName + QStringLiteral(" kasa tablosu"));
}

void CashExportButton::pickTemplateAndExport()
{
    if (!isStillShown(m_screen)) {
        return;
    }
    auto* page = new ReportTemplateBuilderScreen;
    // Leaving the page in any way gives the default columns; only one export follows.
    const auto exported = std::make_shared<bool>(false);
    // Turns null with the button, so the handler does not call into a deleted object.
    const QPointer<CashExportButton> self(this);
    const auto exportOnce = [self, exported](const std::optional<QList<TemplateColumn>>& columns) {
        if (*exported || !self) {
            return;
        }
        *exported = true;
        // No copy of an empty optional: GCC 12 takes its unset list for one read uninitialised.
        if (columns) {
            self->exportPdf(*columns);
        } else {
            self->exportPdf();
        }
    };
    connect(
        page, &ReportTemplateBuilderScreen::finished, this,
        [exportOnce](const std::optional<QList<TemplateColumn>>& columns) { exportOnce(columns); });
    connect(page, &QObject::destroyed, this, [exportOnce] { exportOnce(std::nullopt); });
    // Pushed last, once both signals are connected, so no way of leaving the page is missed.
    PageStack::pushOver(m_screen, page);
}

QCoro::Task<> CashExportButton::exportCsv()
{
    co_await saveExport(m_screen, CashOperations::saveCsv(m_entries()),
                        QStringLiteral("Kasa hareketleri"), QStringLiteral("Excel hatası: "));
}
