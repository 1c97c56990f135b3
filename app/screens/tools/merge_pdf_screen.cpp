#include "screens/tools/merge_pdf_screen.h"

#include <QPushButton>

#include "operations/file_tool_operations.h"
#include "screens/tools/tool_files_model.h"
#include "screens/tools/tool_results.h"
#include "services/ui/pdf_import_picker.h"
#include "widgets/floating_action_button.h"

namespace {

const QString kMergeLabel = QStringLiteral("Birleştir");

MergePdfScreen::PdfPicker& mergePickerOverride()
{
    static MergePdfScreen::PdfPicker picker;
    return picker;
}

}  // namespace

MergePdfScreen::MergePdfScreen(AppState* state, QWidget* parent)
    : ShellPage(QStringLiteral("PDF Birleştir"), parent),
      m_state(state),
      m_model(new ToolFilesModel(this))
{
    setObjectName(QStringLiteral("mergePdfScreen"));

    m_files.emplace(body(), this, m_model,
                    ToolFilesBody::Spec{ToolFileCardDelegate::Look::pdf,
                                        QStringLiteral("En az 2 PDF ekle (+ ile)."), "mergeEmpty",
                                        // Room under the last card, so that the floating button
                                        // never covers it.
                                        "mergeList", QMargins(12, 8, 12, 88), "mergeButton"});
    m_list = m_files->list();
    m_merge = m_files->makeButton();

    // Floats over the list's lower right corner, above the bottom button.
    m_add = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("PDF Ekle"),
                                     m_files->area());
    m_add->setObjectName(QStringLiteral("mergeAdd"));
    m_add->followCorner(17, 17);

    connect(m_add, &QPushButton::clicked, this, &MergePdfScreen::addFiles);
    connect(m_merge, &QPushButton::clicked, this, [this] { merge(); });
    connect(m_model, &ToolFilesModel::filesChanged, this, &MergePdfScreen::refresh);
    refresh();
}

void MergePdfScreen::setPdfPickerForTesting(PdfPicker picker)
{
    mergePickerOverride() = std::move(picker);
}

bool MergePdfScreen::isBusy() const
{
    return m_files->isBusy();
}

void MergePdfScreen::addFiles()
{
    if (isBusy()) {
        return;
    }
    const PdfPicker& picker = mergePickerOverride();
    m_model->append(picker ? picker(this) : PdfImportPicker::pickPdfs(this));
}

void MergePdfScreen::refresh()
{
    m_files->showFiles();
    if (!isBusy()) {
        m_merge->setText(kMergeLabel);
    }
    m_merge->setEnabled(!isBusy() && m_model->rowCount() >= 2);
    m_add->setEnabled(!isBusy());
}

QCoro::Task<> MergePdfScreen::merge()
{
    if (isBusy() || m_model->rowCount() < 2) {
        co_return;
    }
    const ToolFilesBody::Work work = [this] {
        return FileToolOperations::mergePdfs(m_model->files());
    };
    const std::optional<FileToolOperations::MadePdf> made = co_await m_files->make(
        this, QStringLiteral("Birleştiriliyor..."), [this] { refresh(); }, work);
    if (made) {
        ToolResults::offerPdf(this, m_state, QStringLiteral("PDF'ler birleştirildi"),
                              QStringLiteral("Birlesik_"), *made);
    }
}
