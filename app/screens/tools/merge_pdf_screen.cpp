#include "screens/tools/merge_pdf_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

#include "screens/tools/tool_file_card_delegate.h"
#include "screens/tools/tool_files_model.h"
#include "screens/tools/tool_results.h"
#include "screens/tools/tool_sheet.h"
#include "services/ui/pdf_import_picker.h"
#include "utils/friendly_error.h"
#include "widgets/busy_spinner.h"
#include "widgets/floating_action_button.h"
#include "widgets/reorderable_list_view.h"
#include "widgets/still_shown.h"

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

    m_area = new QWidget(this);
    m_stack = new QStackedLayout(m_area);
    m_empty = new QLabel(QStringLiteral("En az 2 PDF ekle (+ ile)."), m_area);
    m_empty->setObjectName(QStringLiteral("mergeEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_stack->addWidget(m_empty);
    m_list = new ReorderableListView(m_area);
    m_list->setObjectName(QStringLiteral("mergeList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ToolFileCardDelegate(ToolFileCardDelegate::Look::pdf, m_list));
    // Room under the last card, so that the floating button never covers it.
    m_list->setCardMargins(12, 8, 12, 88);
    m_stack->addWidget(m_list);
    body()->addWidget(m_area, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 8, 12, 12);
    m_spinner = new BusySpinner(18, this);
    m_spinner->hide();
    bottom->addWidget(m_spinner);
    m_merge = new QPushButton(kMergeLabel, this);
    m_merge->setObjectName(QStringLiteral("mergeButton"));
    m_merge->setProperty("variant", QStringLiteral("filled"));
    m_merge->setMinimumHeight(44);
    bottom->addWidget(m_merge, 1);
    body()->addLayout(bottom);

    m_add = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("PDF Ekle"), this);
    m_add->setObjectName(QStringLiteral("mergeAdd"));

    m_area->installEventFilter(this);

    connect(m_add, &QPushButton::clicked, this, &MergePdfScreen::addFiles);
    connect(m_merge, &QPushButton::clicked, this, [this] { merge(); });
    connect(m_model, &ToolFilesModel::filesChanged, this, &MergePdfScreen::refresh);
    refresh();
}

void MergePdfScreen::setPdfPickerForTesting(PdfPicker picker)
{
    mergePickerOverride() = std::move(picker);
}

void MergePdfScreen::addFiles()
{
    if (m_busy) {
        return;
    }
    const PdfPicker& picker = mergePickerOverride();
    m_model->append(picker ? picker(this) : PdfImportPicker::pickPdfs(this));
}

void MergePdfScreen::refresh()
{
    m_stack->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget*>(m_empty) : m_list);
    m_merge->setEnabled(!m_busy && m_model->rowCount() >= 2);
    m_add->setEnabled(!m_busy);
    m_list->setEnabled(!m_busy);
}

QCoro::Task<> MergePdfScreen::merge()
{
    if (m_busy || m_model->rowCount() < 2) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    m_busy = true;
    m_merge->setText(QStringLiteral("Birleştiriliyor..."));
    m_spinner->show();
    refresh();
    std::optional<FileToolOperations::MadePdf> made;
    QString failure;
    try {
        made = co_await FileToolOperations::mergePdfs(m_model->files());
    } catch (...) {
        failure = friendlyError(std::current_exception());
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_busy = false;
    m_merge->setText(kMergeLabel);
    m_spinner->hide();
    refresh();
    if (!made) {
        ToolResults::showError(this, failure);
        co_return;
    }
    offer(*made);
}

void MergePdfScreen::offer(FileToolOperations::MadePdf made)
{
    ToolSheet* sheet =
        ToolResults::showSheet(this, QStringLiteral("PDF'ler birleştirildi"),
                               m_state != nullptr && FileToolOperations::offersArchive());
    connect(sheet, &QDialog::accepted, this, [this, sheet, made] {
        const QString chosen = sheet->chosen();
        if (chosen == ToolResults::kArchiveEntry) {
            ToolResults::addToArchive(this, m_state, QStringLiteral("Birlesik_"), made.bytes);
        } else if (chosen == ToolResults::kOpenEntry) {
            ToolResults::open(this, made.path);
        } else if (chosen == ToolResults::kShareEntry) {
            ToolResults::share(this, {made.path});
        }
    });
}

bool MergePdfScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        placeAddButton();
    }
    return ShellPage::eventFilter(watched, event);
}

void MergePdfScreen::placeAddButton()
{
    // Floats over the list's lower right corner, above the bottom button.
    const QRect area(m_area->mapTo(this, QPoint()), m_area->size());
    m_add->move(area.right() - m_add->width() - 16, area.bottom() - m_add->height() - 16);
    m_add->raise();
}
