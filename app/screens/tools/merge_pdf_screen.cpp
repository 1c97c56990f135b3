/*
 * Turns the shared file-list page into a PDF joiner by supplying its picker, texts and operation.
 * Picked files go into the base page's model, and merge passes them on in list order. The
 * constructor calls placeFiles first, because filesArea, mergeButton and refresh rely on widgets
 * made there.
 */
#include "screens/tools/merge_pdf_screen.h"

#include <QPushButton>

#include "operations/file_tool_operations.h"
#include "screens/tools/tool_files_model.h"
#include "services/ui/pdf_import_picker.h"
#include "widgets/floating_action_button.h"

namespace {

// One seam serves every page of this kind, so a replaced picker holds for pages opened later too.
ToolFilesPage::FilesSeam pdfPicker(&PdfImportPicker::pickPdfs);

}  // namespace

MergePdfScreen::MergePdfScreen(AppState* state, QWidget* parent)
    : ToolFilesPage(QStringLiteral("PDF Birleştir"), state, parent)
{
    setObjectName(QStringLiteral("mergePdfScreen"));

    placeFiles({ToolFileCardDelegate::Look::pdf, QStringLiteral("En az 2 PDF ekle (+ ile)."),
                "mergeEmpty",
                // Room under the last card, so that the floating button never covers it.
                "mergeList", QMargins(12, 8, 12, 88), "mergeButton",
                [](int) { return QStringLiteral("Birleştir"); }, 2});

    // Floats over the list's lower right corner, above the bottom button.
    m_add =
        new FloatingActionButton(QStringLiteral("add"), QStringLiteral("PDF Ekle"), filesArea());
    m_add->setObjectName(QStringLiteral("mergeAdd"));
    m_add->followCorner(17, 17);
    restsWhileBusy(m_add);

    connect(m_add, &QPushButton::clicked, this, &MergePdfScreen::addFiles);
    // A QCoro task starts at once and runs on after its handle is dropped, so the click needs no
    // waiting.
    connect(mergeButton(), &QPushButton::clicked, this, [this] { merge(); });
    refresh();
}

void MergePdfScreen::setPdfPickerForTesting(PdfPicker picker)
{
    pdfPicker.replace(std::move(picker));
}

void MergePdfScreen::addFiles()
{
    appendPicked(pdfPicker);
}

QCoro::Task<> MergePdfScreen::merge()
{
    co_await makeAndOffer(
        QStringLiteral("Birleştiriliyor..."),
        [this] { return FileToolOperations::mergePdfs(model()->files()); },
        QStringLiteral("PDF'ler birleştirildi"), QStringLiteral("Birlesik_"));
}
