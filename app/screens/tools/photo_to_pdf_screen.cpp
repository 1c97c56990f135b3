#include "screens/tools/photo_to_pdf_screen.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "operations/file_tool_operations.h"
#include "screens/tools/tool_files_model.h"
#include "screens/tools/tool_results.h"
#include "services/ui/cross_platform_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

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

    m_files.emplace(body(), this, m_model,
                    ToolFilesBody::Spec{
                        ToolFileCardDelegate::Look::photo,
                        QStringLiteral("\"Belge Tara\"") +
                            QStringLiteral(" ile kağıdı kameraya göster — kenarları otomatik "
                                           "bulur, kırpar. Arka arkaya birçok sayfa tara, "
                                           "hepsi tek PDF olur."),
                        "photoEmpty", "photoList", QMargins(12, 8, 12, 8), "makePdfButton", 32});
    m_list = m_files->list();
    m_make = m_files->makeButton();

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

bool PhotoToPdfScreen::isBusy() const
{
    return m_files->isBusy();
}

void PhotoToPdfScreen::addImages()
{
    if (isBusy()) {
        return;
    }
    const ImagePicker& picker = photoPickerOverride();
    m_model->append(picker ? picker(this) : CrossPlatformPicker::pickMultiImage(this));
}

void PhotoToPdfScreen::refresh()
{
    const int count = m_model->rowCount();
    m_files->showFiles();
    if (!isBusy()) {
        m_make->setText(QStringLiteral("Tek PDF Yap (%1 sayfa)").arg(count));
    }
    m_make->setEnabled(!isBusy() && count >= 1);
    m_scan->setEnabled(!isBusy());
    m_gallery->setEnabled(!isBusy());
}

QCoro::Task<> PhotoToPdfScreen::makePdf()
{
    const int pages = m_model->rowCount();
    if (isBusy() || pages < 1) {
        co_return;
    }
    const ToolFilesBody::Work work = [this] {
        return FileToolOperations::photosToPdf(m_model->paths());
    };
    const std::optional<FileToolOperations::MadePdf> made = co_await m_files->make(
        this, QStringLiteral("Oluşturuluyor..."), [this] { refresh(); }, work);
    if (made) {
        ToolResults::offerPdf(this, m_state,
                              QStringLiteral("PDF oluşturuldu (%1 sayfa)").arg(pages),
                              QStringLiteral("Taranan_"), *made);
    }
}
