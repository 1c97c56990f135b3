#include "screens/tools/tools_screen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/settings/settings_row.h"
#include "screens/shell/destination_placeholder.h"
#include "screens/sites/voice_entry_screen.h"
#include "screens/stock/qr_scan_screen.h"
#include "screens/tools/file_converter_screen.h"
#include "screens/tools/merge_pdf_screen.h"
#include "screens/tools/photo_to_pdf_screen.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"

namespace {

struct Tool {
    const char* name;
    const char* icon;
    QString title;
    QString subtitle;
};

}  // namespace

ToolsScreen::ToolsScreen(AppState* state, QWidget* parent)
    : ShellPage(QStringLiteral("Araçlar"), parent)
{
    setObjectName(QStringLiteral("toolsScreen"));
    body()->addWidget(moduleSubtitleBar(QStringLiteral("PDF, QR ve diğer yardımcı araçlar"), this));

    const Tool tools[] = {
        {"toolScanToPdf", "document_scanner", QStringLiteral("Belge Tara → PDF"),
         QStringLiteral("Kenarları otomatik bul, kırp, çok sayfayı tek PDF yap")},
        {"toolMergePdf", "merge", QStringLiteral("PDF Birleştir"),
         QStringLiteral("Birden çok PDF'i tek dosyada topla")},
        {"toolConvert", "transform", QStringLiteral("Dosya Dönüştürücü"),
         QStringLiteral("Resim/metin/Word/Excel/PowerPoint'i PDF'e çevir, PDF'i resme/metne "
                        "çevir")},
        {"toolVoiceEntry", "mic", QStringLiteral("Sesle Gün Sonu Girişi"),
         QStringLiteral("Bugünü anlat — puantaj ve saha raporu taslağı otomatik oluşsun")},
        {"toolQrSearch", "qr_code_scanner", QStringLiteral("QR ile Ara"),
         QStringLiteral("Araç/Zimmet/Malzeme etiketindeki QR kodu okutup doğrudan kayda git")},
    };

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The cards are made in their place: a later move under the application's style sheet
    // re-polishes every one of them.
    auto* content = new QWidget;
    scroll->setWidget(content);
    body()->addWidget(scroll, 1);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(12, 8, 12, 24);
    list->setSpacing(8);
    for (const Tool& tool : tools) {
        auto* row = new SettingsRow(QString::fromLatin1(tool.icon), tool.title, tool.subtitle,
                                    SettingsRow::Trailing::Chevron, content);
        row->setObjectName(QString::fromLatin1(tool.name));
        row->setCardLook(true);
        const QString title = tool.title;
        const QByteArray name(tool.name);
        connect(row, &SettingsRow::clicked, this, [this, title, name, state] {
            PageStack* stack = PageStack::of(this);
            if (!stack) {
                return;
            }
            if (name == "toolScanToPdf") {
                stack->push(new PhotoToPdfScreen(state));
            } else if (name == "toolMergePdf") {
                stack->push(new MergePdfScreen(state));
            } else if (name == "toolConvert") {
                stack->push(new FileConverterScreen);
            } else if (name == "toolVoiceEntry" && state) {
                stack->push(new VoiceEntryScreen(*state));
            } else if (name == "toolQrSearch") {
                // The QR page tells that reading needs a phone's camera.
                stack->push(new QrScanScreen);
            } else {
                stack->push(new DestinationPlaceholder(title));
            }
        });
        list->addWidget(row);
    }
    list->addStretch();
}
