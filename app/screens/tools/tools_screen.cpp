/*
 * Builds the page of helper tools from a local table in which each entry holds a row's names,
 * texts and a function that makes its page. The constructor fills the table and turns it into card
 * rows in the same order, so another tool needs just another entry. The pages themselves are not
 * made here; the list receives their makers. The app state may be null, and the pointer is passed
 * on as it is wherever the target page takes a pointer.
 */
#include "screens/tools/tools_screen.h"

#include <QVBoxLayout>

#include "screens/sites/voice_entry_screen.h"
#include "screens/stock/qr_scan_screen.h"
#include "screens/tools/file_converter_screen.h"
#include "screens/tools/merge_pdf_screen.h"
#include "screens/tools/photo_to_pdf_screen.h"
#include "widgets/destination_placeholder.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/settings_list.h"

namespace {

// `name` and `icon` are plain ASCII literals, fit for fromLatin1(); the titles and subtitles hold
// Turkish letters that Latin-1 cannot carry, so they are QStrings.
struct Tool {
    const char* name;
    const char* icon;
    QString title;
    QString subtitle;
    SettingsList::PageMaker make;
};

}  // namespace

ToolsScreen::ToolsScreen(AppState* state, QWidget* parent)
    : ShellPage(QStringLiteral("Araçlar"), parent)
{
    setObjectName(QStringLiteral("toolsScreen"));
    body()->addWidget(moduleSubtitleBar(QStringLiteral("PDF, QR ve diğer yardımcı araçlar"), this));

    // Shared by the card and the placeholder page. The maker captures it by value, as it can run
    // after this constructor has returned.
    const QString voiceEntry = QStringLiteral("Sesle Gün Sonu Girişi");
    const Tool tools[] = {
        {"toolScanToPdf", "document_scanner", QStringLiteral("Belge Tara → PDF"),
         QStringLiteral("Kenarları otomatik bul, kırp, çok sayfayı tek PDF yap"),
         [state] { return new PhotoToPdfScreen(state); }},
        {"toolMergePdf", "merge", QStringLiteral("PDF Birleştir"),
         QStringLiteral("Birden çok PDF'i tek dosyada topla"),
         [state] { return new MergePdfScreen(state); }},
        {"toolConvert", "transform", QStringLiteral("Dosya Dönüştürücü"),
         QStringLiteral("Resim/metin/Word/Excel/PowerPoint'i PDF'e çevir, PDF'i resme/metne "
                        "çevir"),
         [] { return new FileConverterScreen; }},
        {"toolVoiceEntry", "mic", voiceEntry,
         QStringLiteral("Bugünü anlat — puantaj ve saha raporu taslağı otomatik oluşsun"),
         [state, voiceEntry]() -> QWidget* {
             // VoiceEntryScreen takes the state by reference, so a null pointer must not reach it;
             // the placeholder under the same title opens instead. The two branches return
             // different types, hence the lambda's explicit QWidget*.
             if (state) {
                 return new VoiceEntryScreen(*state);
             }
             return new DestinationPlaceholder(voiceEntry);
         }},
        // The QR page tells that reading needs a phone's camera.
        {"toolQrSearch", "qr_code_scanner", QStringLiteral("QR ile Ara"),
         QStringLiteral("Araç/Zimmet/Malzeme etiketindeki QR kodu okutup doğrudan kayda git"),
         [] { return new QrScanScreen; }},
    };

    auto* list = new SettingsList({12, 8, 12, 24}, 8, this);
    body()->addWidget(list, 1);
    for (const Tool& tool : tools) {
        list->addPageRow(tool.name, QString::fromLatin1(tool.icon), tool.title, tool.subtitle,
                         tool.make)
            ->setCardLook(true);
    }
    // The stretch takes the spare height, which keeps the cards together at the top.
    list->column()->addStretch();
}
