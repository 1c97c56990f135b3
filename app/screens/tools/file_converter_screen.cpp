/*
 * Converts a picked file to PDF, or a picked PDF to images or text. Both paths run alike: pick a
 * file, choose the work to do, and pass it to runBusy(), which shows the bar, waits and offers the
 * saved files. setBusy() switches the flag, bar and cards together, and both entry points turn
 * back while the flag is set. Dialogs and awaits let other events run, so the page checks that it
 * is still shown before it goes on.
 */
#include "screens/tools/file_converter_screen.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "operations/file_tool_operations.h"
#include "screens/tools/tool_results.h"
#include "services/file_converter_router.h"
#include "services/ui/path_picker.h"
#include "services/url_launch_service.h"
#include "theme/app_theme.h"
#include "widgets/busy_spinner.h"
#include "widgets/confirm_question.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/settings_row.h"
#include "widgets/still_shown.h"
#include "widgets/tool_sheet.h"

const QString FileConverterScreen::kOfficeDownloadUrl =
    QStringLiteral("https://www.libreoffice.org/download/download-libreoffice/");

namespace {

const QString kToPdfMessage = QStringLiteral("PDF'e çevriliyor...");
const QString kOfficeMessage =
    QStringLiteral("Word/Excel/PowerPoint çevriliyor (biraz sürebilir)...");
const QString kImagesMessage = QStringLiteral("Sayfalar resme çevriliyor...");
const QString kTextMessage = QStringLiteral("Metin çıkarılıyor...");
const QString kToImagesEntry = QStringLiteral("pdfToImages");
const QString kToTextEntry = QStringLiteral("pdfToText");
constexpr double kBusyOpacity = 0.5;

// The file dialog sits behind a replaceable function. The label follows from the extensions:
// exactly {"pdf"} gives "PDF dosyaları", and any other list gets the label for images, text and
// office files.
FileConverterScreen::FileSeam converterPicker([](QWidget* parent, const QStringList& extensions) {
    const QString label = extensions == QStringList{QStringLiteral("pdf")}
                              ? QStringLiteral("PDF dosyaları")
                              : QStringLiteral("Resim, metin ve ofis dosyaları");
    return PathPicker::pickFile(parent, label, extensions);
});

// One saved file as the list that the busy wrapper offers.
QCoro::Task<QStringList> asSavedList(QCoro::Task<QString> saving)
{
    const QString saved = co_await std::move(saving);
    co_return QStringList{saved};
}

}  // namespace

FileConverterScreen::FileConverterScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Dosya Dönüştürücü"), parent)
{
    setObjectName(QStringLiteral("fileConverterScreen"));
    const AppThemeData& theme = AppTheme::current();

    m_cards = new QWidget(this);
    m_cards->setObjectName(QStringLiteral("converterCards"));
    auto* cards = paddedColumn(m_cards, {12, 12, 12, 12}, 10);
    auto* toPdf =
        new SettingsRow(QStringLiteral("picture_as_pdf"), QStringLiteral("Dosyayı PDF'e Çevir"),
                        QStringLiteral("Resim, metin (.txt) veya Word/Excel/PowerPoint seç"),
                        SettingsRow::Trailing::Chevron, m_cards);
    toPdf->setObjectName(QStringLiteral("convertToPdf"));
    toPdf->setCardLook(true);
    cards->addWidget(toPdf);
    auto* fromPdf = new SettingsRow(QStringLiteral("transform"), QStringLiteral("PDF'i Dönüştür"),
                                    QStringLiteral("Resimlere ayır veya metne çevir"),
                                    SettingsRow::Trailing::Chevron, m_cards);
    fromPdf->setObjectName(QStringLiteral("convertPdf"));
    fromPdf->setCardLook(true);
    cards->addWidget(fromPdf);
    // m_cards takes ownership of the effect. setBusy() fetches it back with a static_cast, so
    // putting another kind of effect on this widget would break that cast.
    auto* fade = new QGraphicsOpacityEffect(m_cards);
    fade->setObjectName(QStringLiteral("converterFade"));
    fade->setOpacity(1.0);
    m_cards->setGraphicsEffect(fade);
    body()->addWidget(m_cards);
    body()->addStretch(1);

    // Added after the stretch, the bar sits at the bottom of the page, and it stays hidden until
    // setBusy() gets a message.
    m_busyBar = new QFrame(this);
    m_busyBar->setObjectName(QStringLiteral("busyBar"));
    // The selector matches the object name set above, which keeps the background and top border
    // off the spinner and the label inside.
    m_busyBar->setStyleSheet(
        QStringLiteral("#busyBar { background: %1; border-top: 1px solid %2; }")
            .arg(theme.scheme.surfaceContainerHigh.name(), theme.scheme.outlineVariant.name()));
    auto* bar = paddedRow(m_busyBar, {16, 12, 16, 12}, 12);
    bar->addWidget(new BusySpinner(20, m_busyBar));
    m_busyLabel = wrappedLabel(QString(), m_busyBar, QStringLiteral("busyMessage"));
    bar->addWidget(m_busyLabel, 1);
    m_busyBar->hide();
    body()->addWidget(m_busyBar);

    connect(toPdf, &SettingsRow::clicked, this, [this] { convertFile(); });
    connect(fromPdf, &SettingsRow::clicked, this, [this] { convertPdf(); });
}

QString FileConverterScreen::busyMessage() const
{
    return m_busy ? m_busyLabel->text() : QString();
}

// converterPicker belongs to the whole process, not to one page, so a replacement also applies to
// pages opened later, until it is replaced again.
void FileConverterScreen::setFilePickerForTesting(FilePicker picker)
{
    converterPicker.replace(std::move(picker));
}

QCoro::Task<> FileConverterScreen::convertFile()
{
    if (m_busy) {
        co_return;
    }
    // The file dialog runs its own event loop, during which the page may be closed or destroyed.
    // The QPointer turns null in that case, whereas `this` would be left dangling.
    const QPointer<QWidget> self(this);
    const std::optional<PickedFile> picked =
        converterPicker.pick(this, FileConverterRouter::knownExtensions());
    // Three reasons to stop without a message: nothing was picked, the pick has no path, or the
    // page is no longer shown.
    if (!picked || picked->path().isEmpty() || !isStillShown(self)) {
        co_return;
    }
    const PickedFile file = *picked;
    // The method is chosen from the file's name, not from its content.
    switch (FileConverterRouter::methodFor(file.name())) {
    case ToPdfMethod::image: {
        // The work is passed as a function because a QCoro task starts as soon as it is called;
        // this way the conversion begins when the busy wrapper asks for it. The function holds its
        // own copy of the picked file.
        BusyWork work = [file] { return asSavedList(FileToolOperations::imageToPdf(file)); };
        co_await runBusy(kToPdfMessage, std::move(work));
        break;
    }
    case ToPdfMethod::text: {
        BusyWork work = [file] { return asSavedList(FileToolOperations::textToPdf(file)); };
        co_await runBusy(kToPdfMessage, std::move(work));
        break;
    }
    case ToPdfMethod::office:
        co_await convertOffice(file);
        break;
    case ToPdfMethod::unsupported:
        ToolResults::showError(this, QStringLiteral("Bu dosya türü desteklenmiyor."));
        break;
    }
}

// Office files need an installed program, so this step comes between picking and converting. The
// file is taken by value, as it is used again after the await.
QCoro::Task<> FileConverterScreen::convertOffice(PickedFile file)
{
    const QPointer<QWidget> self(this);
    // Which programs could convert it is asked before the page turns busy.
    const FileToolOperations::OfficeChoice choice =
        co_await FileToolOperations::officeChoice(file.path());
    if (!isStillShown(self)) {
        co_return;
    }
    // Without a usable program the conversion is not tried; the user is told what is needed
    // instead.
    if (!choice.any()) {
        showOfficeNeeded();
        co_return;
    }
    // The choice goes along with the file, so the conversion works with the programs found above.
    BusyWork work = [file, choice] {
        return asSavedList(FileToolOperations::officeToPdf(file, choice));
    };
    co_await runBusy(kOfficeMessage, std::move(work));
}

void FileConverterScreen::showOfficeNeeded()
{
    const QString text =
        QStringLiteral(
            "Word, Excel veya PowerPoint dosyalarını PDF'e çevirmek için bilgisayarınızda "
            "Microsoft Office ya da ücretsiz LibreOffice programının kurulu olması gerekir. "
            "Resim ve metin (.txt) dosyaları için buna gerek yoktur.\n\n"
            "Zaten Microsoft Word/Excel/PowerPoint kullanıyorsanız o programın kendi ") +
        QStringLiteral("\"Dosya → Farklı Kaydet → PDF\"") +
        QStringLiteral(" seçeneğiyle de aynı sonucu alabilirsiniz.");
    // The download page opens only when the user accepts the offer; declining leaves everything as
    // it was.
    if (confirmQuestion(this, QStringLiteral("Bir ofis programı gerekli"), text,
                        QStringLiteral("LibreOffice İndir"), false,
                        QStringLiteral("officeNeededDialog"))) {
        UrlLaunchService::launch(QUrl(kOfficeDownloadUrl));
    }
}

// The PDF is picked first and the target format asked afterwards, so cancelling the file dialog
// never brings up the second question.
QCoro::Task<> FileConverterScreen::convertPdf()
{
    if (m_busy) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    const std::optional<PickedFile> picked = converterPicker.pick(this, {QStringLiteral("pdf")});
    if (!picked || picked->path().isEmpty() || !isStillShown(self)) {
        co_return;
    }
    const PickedFile pdf = *picked;
    // The sheet is a child of the page, so it is destroyed with the page if that happens during
    // exec(). The QPointer shows this, and the check below keeps the dead sheet from being read or
    // deleted again.
    QPointer<ToolSheet> sheet =
        new ToolSheet(QString(),
                      {{kToImagesEntry, QStringLiteral("image"), QStringLiteral("Resimlere Ayır"),
                        QStringLiteral("Her sayfa ayrı bir PNG dosyası olur")},
                       {kToTextEntry, QStringLiteral("text_snippet"), QStringLiteral("Metne Çevir"),
                        QStringLiteral("Yazılı metni tek bir .txt dosyasına çıkarır")}},
                      this);
    sheet->exec();
    if (!sheet || !isStillShown(self)) {
        co_return;
    }
    // The choice is copied out before the sheet is deleted. A value matching neither entry starts
    // no work and the method simply ends.
    const QString choice = sheet->chosen();
    delete sheet.data();
    if (choice == kToImagesEntry) {
        BusyWork work = [pdf] { return FileToolOperations::pdfToImages(pdf); };
        co_await runBusy(kImagesMessage, std::move(work));
    } else if (choice == kToTextEntry) {
        BusyWork work = [pdf] { return asSavedList(FileToolOperations::pdfToText(pdf)); };
        co_await runBusy(kTextMessage, std::move(work));
    }
}

// Runs one conversion with the bar showing `message`, then reports the outcome. The callback turns
// on and off into the message and an empty text, which is how setBusy() tells the two apart.
QCoro::Task<> FileConverterScreen::runBusy(QString message, BusyWork start)
{
    const std::function<void(bool)> busy = [this, message](bool on) {
        setBusy(on ? message : QString());
    };
    // No value and an empty list differ: without a value the method ends quietly, while an empty
    // list means the work finished but saved nothing, and that gets the no-pages message.
    const std::optional<QStringList> saved = co_await ToolResults::runBusy(this, busy, start);
    if (!saved) {
        co_return;
    }
    if (saved->isEmpty()) {
        ToolResults::showError(this, FileToolOperations::kNoPages);
        co_return;
    }
    // One file gives "Dönüştürüldü"; five give "5 dosya oluşturuldu".
    ToolResults::offer(this,
                       saved->size() == 1
                           ? QStringLiteral("Dönüştürüldü")
                           : QStringLiteral("%1 dosya oluşturuldu").arg(saved->size()),
                       *saved);
}

// The text doubles as the switch: any non-empty message means busy and an empty one means idle, so
// work must not be started with an empty message. Disabling the cards stops clicks, while the
// m_busy checks in convertFile() and convertPdf() also stop direct calls.
void FileConverterScreen::setBusy(const QString& message)
{
    m_busy = !message.isEmpty();
    m_busyLabel->setText(message);
    m_busyBar->setVisible(m_busy);
    m_cards->setEnabled(!m_busy);
    static_cast<QGraphicsOpacityEffect*>(m_cards->graphicsEffect())
        ->setOpacity(m_busy ? kBusyOpacity : 1.0);
}
