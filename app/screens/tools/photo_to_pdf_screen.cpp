/*
 * Turns the shared file-list page into a maker of one PDF from images. Both source buttons feed
 * the same picker into the base page's model, and makePdf passes the paths on in list order. The
 * sources go into the body before placeFiles, which puts them above the cards, and refresh comes
 * last, when the controls it sets exist.
 */
#include "screens/tools/photo_to_pdf_screen.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "operations/file_tool_operations.h"
#include "screens/tools/tool_files_model.h"
#include "services/ui/cross_platform_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/variant_button.h"

namespace {

ToolFilesPage::FilesSeam imagePicker(&CrossPlatformPicker::pickMultiImage);

QPushButton* sourceButton(const QString& icon, const QString& text, const char* name,
                          QWidget* parent)
{
    auto* button =
        variantButton(QString::fromLatin1(name), QStringLiteral("outlined"), parent, text);
    // The icon is coloured from the theme in force now; nothing here recolours it after a theme
    // change.
    button->setIcon(MaterialIcons::icon(icon, AppTheme::current().scheme.primary, 20));
    button->setMinimumHeight(44);
    return button;
}

}  // namespace

PhotoToPdfScreen::PhotoToPdfScreen(AppState* state, QWidget* parent)
    : ToolFilesPage(QStringLiteral("Belge Tara → PDF"), state, parent)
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

    // The closing 1 and 32 are the fewest files and the inset of the empty text. With three images
    // the button reads "Tek PDF Yap (3 sayfa)".
    placeFiles({ToolFileCardDelegate::Look::photo,
                QStringLiteral("\"Belge Tara\"") +
                    QStringLiteral(" ile kağıdı kameraya göster — kenarları otomatik bulur, "
                                   "kırpar. Arka arkaya birçok sayfa tara, hepsi tek PDF olur."),
                "photoEmpty", "photoList", QMargins(12, 8, 12, 8), "makePdfButton",
                [](int pages) { return QStringLiteral("Tek PDF Yap (%1 sayfa)").arg(pages); }, 1,
                32});
    restsWhileBusy(m_scan);
    restsWhileBusy(m_gallery);

    connect(m_scan, &QPushButton::clicked, this, &PhotoToPdfScreen::addImages);
    connect(m_gallery, &QPushButton::clicked, this, &PhotoToPdfScreen::addImages);
    connect(makeButton(), &QPushButton::clicked, this, [this] { makePdf(); });
    refresh();
}

void PhotoToPdfScreen::setImagePickerForTesting(ImagePicker picker)
{
    imagePicker.replace(std::move(picker));
}

void PhotoToPdfScreen::addImages()
{
    appendPicked(imagePicker);
}

QCoro::Task<> PhotoToPdfScreen::makePdf()
{
    // Counted before the run because the headline is built now. It still fits afterwards, since
    // the list and both source buttons are disabled meanwhile. With no images makeAndOffer returns
    // early and the headline goes unused.
    const int pages = model()->rowCount();
    co_await makeAndOffer(
        QStringLiteral("Oluşturuluyor..."),
        [this] { return FileToolOperations::photosToPdf(model()->paths()); },
        QStringLiteral("PDF oluşturuldu (%1 sayfa)").arg(pages), QStringLiteral("Taranan_"));
}
