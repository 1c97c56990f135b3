#include "screens/tools/photo_to_pdf_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

#include "screens/tools/tool_file_card_delegate.h"
#include "screens/tools/tool_files_model.h"
#include "screens/tools/tool_results.h"
#include "screens/tools/tool_sheet.h"
#include "services/ui/cross_platform_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/busy_spinner.h"
#include "widgets/reorderable_list_view.h"
#include "widgets/still_shown.h"

namespace {

PhotoToPdfScreen::ImagePicker& photoPickerOverride()
{
    static PhotoToPdfScreen::ImagePicker picker;
    return picker;
}

QPushButton* sourceButton(const QString& icon, const QString& text, const char* name,
                          QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(MaterialIcons::icon(icon, AppTheme::current().scheme.primary, 20));
    button->setProperty("variant", QStringLiteral("outlined"));
    button->setMinimumHeight(44);
    return button;
}

}  // namespace

PhotoToPdfScreen::PhotoToPdfScreen(AppState* state, QWidget* parent)
    : ShellPage(QStringLiteral("Belge Tara → PDF"), parent),
      m_state(state),
      m_model(new ToolFilesModel(this))
{
    setObjectName(QStringLiteral("photoToPdfScreen"));

    auto* sources = new QHBoxLayout;
    sources->setContentsMargins(12, 8, 12, 4);
    sources->setSpacing(10);
    m_scan = sourceButton(QStringLiteral("document_scanner"), QStringLiteral("Belge Tara"),
                          "scanButton", this);
    m_gallery = sourceButton(QStringLiteral("photo_library"), QStringLiteral("Galeri"),
                             "galleryButton", this);
    sources->addWidget(m_scan, 1);
    sources->addWidget(m_gallery, 1);
    body()->addLayout(sources);

    auto* area = new QWidget(this);
    m_stack = new QStackedLayout(area);
    m_empty = new QLabel(QStringLiteral("\"Belge Tara\"") +
                             QStringLiteral(" ile kağıdı kameraya göster — kenarları otomatik "
                                            "bulur, kırpar. Arka arkaya birçok sayfa tara, hepsi "
                                            "tek PDF olur."),
                         area);
    m_empty->setObjectName(QStringLiteral("photoEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(32, 0, 32, 0);
    m_stack->addWidget(m_empty);
    m_list = new ReorderableListView(area);
    m_list->setObjectName(QStringLiteral("photoList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ToolFileCardDelegate(ToolFileCardDelegate::Look::photo, m_list));
    m_list->setCardMargins(12, 8, 12, 8);
    m_stack->addWidget(m_list);
    body()->addWidget(area, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 8, 12, 12);
    m_spinner = new BusySpinner(18, this);
    m_spinner->hide();
    bottom->addWidget(m_spinner);
    m_make = new QPushButton(this);
    m_make->setObjectName(QStringLiteral("makePdfButton"));
    m_make->setProperty("variant", QStringLiteral("filled"));
    m_make->setMinimumHeight(44);
    bottom->addWidget(m_make, 1);
    body()->addLayout(bottom);

    connect(m_scan, &QPushButton::clicked, this, &PhotoToPdfScreen::addImages);
    connect(m_gallery, &QPushButton::clicked, this, &PhotoToPdfScreen::addImages);
    connect(m_make, &QPushButton::clicked, this, [this] { makePdf(); });
    connect(m_model, &ToolFilesModel::filesChanged, this, &PhotoToPdfScreen::refresh);
    refresh();
}

void PhotoToPdfScreen::setImagePickerForTesting(ImagePicker picker)
{
    photoPickerOverride() = std::move(picker);
}

void PhotoToPdfScreen::addImages()
{
    if (m_busy) {
        return;
    }
    const ImagePicker& picker = photoPickerOverride();
    m_model->append(picker ? picker(this) : CrossPlatformPicker::pickMultiImage(this));
}

void PhotoToPdfScreen::refresh()
{
    const int count = m_model->rowCount();
    m_stack->setCurrentWidget(count == 0 ? static_cast<QWidget*>(m_empty) : m_list);
    if (!m_busy) {
        m_make->setText(QStringLiteral("Tek PDF Yap (%1 sayfa)").arg(count));
    }
    m_make->setEnabled(!m_busy && count >= 1);
    m_scan->setEnabled(!m_busy);
    m_gallery->setEnabled(!m_busy);
    m_list->setEnabled(!m_busy);
}

QCoro::Task<> PhotoToPdfScreen::makePdf()
{
    const int pages = m_model->rowCount();
    if (m_busy || pages < 1) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    m_busy = true;
    m_make->setText(QStringLiteral("Oluşturuluyor..."));
    m_spinner->show();
    refresh();
    std::optional<FileToolOperations::MadePdf> made;
    QString failure;
    try {
        made = co_await FileToolOperations::photosToPdf(m_model->paths());
    } catch (...) {
        failure = friendlyError(std::current_exception());
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_busy = false;
    m_spinner->hide();
    refresh();
    if (!made) {
        ToolResults::showError(this, failure);
        co_return;
    }
    offer(*made, pages);
}

void PhotoToPdfScreen::offer(FileToolOperations::MadePdf made, int pages)
{
    ToolSheet* sheet =
        ToolResults::showSheet(this, QStringLiteral("PDF oluşturuldu (%1 sayfa)").arg(pages),
                               m_state != nullptr && FileToolOperations::offersArchive());
    connect(sheet, &QDialog::accepted, this, [this, sheet, made] {
        const QString chosen = sheet->chosen();
        if (chosen == ToolResults::kArchiveEntry) {
            ToolResults::addToArchive(this, m_state, QStringLiteral("Taranan_"), made.bytes);
        } else if (chosen == ToolResults::kOpenEntry) {
            ToolResults::open(this, made.path);
        } else if (chosen == ToolResults::kShareEntry) {
            ToolResults::share(this, {made.path});
        }
    });
}
