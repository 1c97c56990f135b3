#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/pdf/pdf_error.h"
#include "operations/file_tool_operations.h"
#include "screens/settings/settings_page_fixture.h"
#include "screens/shell/screen_shot.h"
#include "screens/tools/file_converter_screen.h"
#include "screens/tools/tool_page_fixture.h"
#include "screens/tools/tool_results.h"
#include "services/file_converter_router.h"
#include "services/ms_office_converter_service.h"
#include "services/office_converter_service.h"
#include "support/fake_soffice.h"
#include "support/file_fixture.h"
#include "support/modal_driver.h"
#include "support/office_file_fixture.h"
#include "support/pdf_probe.h"
#include "support/recording_share_channel.h"
#include "support/recording_url_channel.h"
#include "support/text_pdf_fixture.h"
#include "support/url_recorder.h"
#include "widgets/confirm_dialog.h"
#include "widgets/settings_row.h"

namespace {

using namespace ToolPageProbe;

// The converter page with its file dialog answered by `chosen`.
class FileConverterScreenTest : public SettingsPageFixture {
protected:
    // The picker is installed once but reads `chosen` at each call, so a test can change the
    // answer between two clicks without installing it again.
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        ASSERT_TRUE(files.isValid());
        FileConverterScreen::setFilePickerForTesting(
            [this](QWidget*, const QStringList& extensions) -> std::optional<PickedFile> {
                // Noted before the answer is looked at, so the offered extensions are known even
                // when the dialog is then cancelled.
                offered = extensions;
                // An empty path plays the user closing the file dialog without choosing.
                if (chosen.isEmpty()) {
                    return std::nullopt;
                }
                return PickedFile(chosen);
            });
        screen = new FileConverterScreen;
        push(screen);
    }
    void TearDown() override
    {
        // The hooks are static and would carry over into the next test. The picker also holds
        // `this`, which is gone once the test ends.
        FileConverterScreen::setFilePickerForTesting({});
        MsOfficeConverterService::setStandInForTesting(std::nullopt);
        OfficeConverterService::setLocationsForTesting(std::nullopt);
        SettingsPageFixture::TearDown();
    }

    // Writes `bytes` under `name` as they are and returns the full path. Name and content need not
    // agree, which the refusal tests use to pair a picture's name with bytes that are no picture.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(files.path()).filePath(name);
        FileFixture::write(path, bytes);
        return path;
    }
    // Taps a card with `path` chosen in the dialog and waits for the page to be idle again.
    void tap(const char* card, const QString& path)
    {
        // Set before the click, because the picker reads it when the page asks for a file.
        chosen = path;
        QTest::mouseClick(findIn<SettingsRow>(screen, card), Qt::LeftButton);
        // Returns at once when the page is already idle. A failed assertion here leaves only this
        // helper: the failure is recorded, but the calling test goes on to its next line.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 60'000));
    }
    // "PDF'i Dönüştür" with the PDF, answering the choice sheet with `entry`.
    void convertPdf(const QString& path, const QString& entry)
    {
        // The driver has to stand ready before the tap, since the sheet is modal and gets its
        // answer while tap() is still running. The expectations in the lambda also check that
        // exactly these two choices are offered, in this order.
        ModalDriver driver([entry](QWidget* modal) {
            auto* sheet = qobject_cast<ToolSheet*>(modal);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(entriesOf(sheet),
                      (QStringList{QStringLiteral("pdfToImages"), QStringLiteral("pdfToText")}));
            // No entry means the sheet is closed without a choice; otherwise `entry` is the object
            // name of the row to click.
            if (entry.isEmpty()) {
                sheet->reject();
            } else {
                QTest::mouseClick(sheet->findChild<TapRow*>(entry), Qt::LeftButton);
            }
        });
        tap("convertPdf", path);
        // Without this check a sheet that never opened would go unnoticed, as the expectations in
        // the driver's lambda would simply not run.
        EXPECT_EQ(driver.seen(), QStringLiteral("ToolSheet"));
    }
    // Encodes a real picture in memory, so the image road gets bytes that Qt can decode.
    static QByteArray png(const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage of a given size has undefined pixels until it is filled.
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer writes straight into `bytes`, and has to be open for writing before the image
        // is saved to it.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Holds the input files and is removed with the fixture. Results are looked up through
    // outputs() and output() instead.
    QTemporaryDir files;
    QString chosen;
    QStringList offered;
    FileConverterScreen* screen = nullptr;
};

// The name has a space and Turkish letters, so this also checks that it comes through from the
// picker to the saved file, the sheet and the opened address unharmed.
TEST_F(FileConverterScreenTest, AnImageBecomesOnePdfPageNamedAfterItAndOpens)
{
    tap("convertToPdf", file(QStringLiteral("Şantiye Fotoğrafı.png"), png({400, 300})));

    EXPECT_EQ(offered, FileConverterRouter::knownExtensions());
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("Şantiye Fotoğrafı.pdf")});
    // The probe works in a folder of its own, apart from the inputs and the results.
    QTemporaryDir probes;
    EXPECT_EQ(PdfProbe(FileFixture::read(output(QStringLiteral("Şantiye Fotoğrafı.pdf"))),
                       probes.path(), QStringLiteral("foto.pdf"))
                  .pageCount(),
              1);
    ToolSheet* sheet = sheetOf(screen);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->headline(), QStringLiteral("Dönüştürüldü"));
    EXPECT_EQ(entriesOf(sheet), (QStringList{ToolResults::kOpenEntry, ToolResults::kShareEntry}));
    saveScreenShot(&window, QStringLiteral("converter_result_sheet"));

    // Has to exist before the entry is chosen, so that the opening is recorded.
    UrlRecorder opened;
    chooseEntry(sheet, ToolResults::kOpenEntry);
    ASSERT_EQ(opened.urls().size(), 1);
    EXPECT_EQ(opened.urls().first().toLocalFile(), output(QStringLiteral("Şantiye Fotoğrafı.pdf")));
}

// Converting the same file again must not overwrite the first result: the second PDF gets " (1)"
// before its extension and both stay.
TEST_F(FileConverterScreenTest, AUtf8TextBecomesAPdfAndTheSameFileTwiceGetsANumber)
{
    const QString text =
        file(QStringLiteral("Notlar.txt"),
             QStringLiteral("Şantiye notu: çimento ağırlığı\nİkinci satır").toUtf8());
    tap("convertToPdf", text);
    // The snack is streamed so that a failed conversion shows its reason in the test log.
    ASSERT_NE(sheetOf(screen), nullptr) << snack().toStdString();
    // The first result sheet is closed before the card is tapped again.
    dismiss(sheetOf(screen));
    tap("convertToPdf", text);

    // The numbered file comes first although it is newer: after "Notlar" the space (0x20) sorts
    // before the dot (0x2E).
    EXPECT_EQ(outputs(),
              (QStringList{QStringLiteral("Notlar (1).pdf"), QStringLiteral("Notlar.pdf")}));
    QTemporaryDir probes;
    // Reads the second file, which shows that the numbered copy holds the whole text, with its
    // Turkish letters and both lines.
    const PdfProbe probe(FileFixture::read(output(QStringLiteral("Notlar (1).pdf"))), probes.path(),
                         QStringLiteral("notlar.pdf"));
    EXPECT_TRUE(probe.text().contains(QStringLiteral("Şantiye notu: çimento ağırlığı")))
        << probe.text().toStdString();
    EXPECT_TRUE(probe.text().contains(QStringLiteral("İkinci satır")));
}

// One file the page must refuse, with the reason it has to give.
struct RefusedCase {
    // Becomes part of the test's name, so it must be unique within the suite and use only ASCII
    // letters, digits or underscores.
    const char* label;
    const char* name;
    QByteArray bytes;
    // The text after "Hata: " in the snack bar.
    QString error;
};

class FileConverterRefusal : public FileConverterScreenTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

// Whatever the reason, a refusal has to end in the same state: the message is shown, nothing is
// saved, no sheet is open and the cards can be used again.
TEST_P(FileConverterRefusal, ShowsTheReasonAfterHataAndSavesNothing)
{
    tap("convertToPdf", file(QString::fromUtf8(GetParam().name), GetParam().bytes));
    EXPECT_EQ(snack(), QStringLiteral("Hata: ") + GetParam().error);
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_EQ(sheetOf(screen), nullptr);
    EXPECT_TRUE(findIn<QWidget>(screen, "converterCards")->isEnabled());
}

// The bytes 0xFE and 0xFD occur nowhere in valid UTF-8, so "eski.txt" cannot be decoded as such.
// "bozuk.jpg" has a supported extension but no picture inside, so its message names the file,
// while "arsiv.zip" is refused for its type.
INSTANTIATE_TEST_SUITE_P(
    Files, FileConverterRefusal,
    ::testing::Values(RefusedCase{"textNotUtf8", "eski.txt",
                                  QByteArray("Sipari\xfe listesi \xfe\xfd"),
                                  FileToolOperations::kNotUtf8},
                      RefusedCase{"unsupported", "arsiv.zip", QByteArray("PK"),
                                  QStringLiteral("Bu dosya türü desteklenmiyor.")},
                      RefusedCase{"brokenImage", "bozuk.jpg", QByteArray("jpeg değil"),
                                  QStringLiteral("Görsel okunamadı: bozuk.jpg")}),
    [](const auto& info) { return std::string(info.param.label); });

// Which office programs the machine has and what each does.
struct OfficeRoad {
    const char* label;
    bool officeAvailable;
    // Whether it then returns a PDF; this has no effect when `officeAvailable` is false, as it is
    // not asked to convert.
    bool officeGives;
    // None means that LibreOffice is not installed, which differs from a program that runs and
    // writes nothing.
    std::optional<FakeSoffice::Behaviour> libreOffice;
    // The PDF saved, or none when the page shows the failure.
    std::optional<const char*> saved;
    // Whether the fake program must have been started by the end, whether or not it gave a PDF.
    bool libreOfficeRuns;
};

class FileConverterOfficeRoad : public FileConverterScreenTest,
                                public ::testing::WithParamInterface<OfficeRoad> {};

TEST_P(FileConverterOfficeRoad, OfficeFirstThenLibreOfficeForTheSameFile)
{
    const OfficeRoad& road = GetParam();
    int officeAsked = 0;
    MsOfficeConverterService::setStandInForTesting(MsOfficeConverterService::StandIn{
        [road](const QString&) { return road.officeAvailable; },
        [&officeAsked, road](const QString&) -> std::optional<QByteArray> {
            ++officeAsked;
            if (!road.officeGives) {
                return std::nullopt;
            }
            // The text of the PDF names the program that made it, so the saved file itself tells
            // which road was taken.
            return makeTextPdf({QStringLiteral("Microsoft Office")});
        }});
    // Declared before `soffice`, so the folder is removed only after the fake program in it has
    // been destroyed.
    QTemporaryDir programs;
    std::unique_ptr<FakeSoffice> soffice;
    if (road.libreOffice) {
        soffice = std::make_unique<FakeSoffice>(programs.path(), *road.libreOffice,
                                                makeTextPdf({QStringLiteral("LibreOffice")}));
        OfficeConverterService::setLocationsForTesting(QStringList{soffice->path()});
    } else {
        // The only location given is a file that was never written, which stands for a machine
        // without LibreOffice.
        OfficeConverterService::setLocationsForTesting(
            QStringList{QDir(programs.path()).filePath(QStringLiteral("yok"))});
    }
    chosen = file(QStringLiteral("Teklif.DOCX"), QByteArrayLiteral("word belgesi"));

    // Clicked directly instead of through tap(), which waits until the page is idle and would miss
    // the busy look checked below.
    QTest::mouseClick(findIn<SettingsRow>(screen, "convertToPdf"), Qt::LeftButton);
    auto* cards = findIn<QWidget>(screen, "converterCards");
    // While a program or the saving runs, the cards are faded and deaf, and the bar says what
    // goes on (a road that fails before either ends at once).
    if (road.saved || road.libreOfficeRuns) {
        ASSERT_TRUE(screen->isBusy());
        EXPECT_EQ(screen->busyMessage(),
                  QStringLiteral("Word/Excel/PowerPoint çevriliyor (biraz sürebilir)..."));
        EXPECT_TRUE(findIn<QWidget>(screen, "busyBar")->isVisible());
        EXPECT_EQ(findIn<QLabel>(screen, "busyMessage")->text(), screen->busyMessage());
        EXPECT_FALSE(cards->isEnabled());
        // The cast relies on the effect set on the cards being an opacity effect; graphicsEffect()
        // only returns the base type.
        EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(cards->graphicsEffect())->opacity(),
                         0.5);
        saveScreenShot(&window, QStringLiteral("converter_busy"));
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 60'000));

    EXPECT_FALSE(findIn<QWidget>(screen, "busyBar")->isVisible());
    EXPECT_TRUE(cards->isEnabled());
    EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(cards->graphicsEffect())->opacity(), 1.0);
    // Counts conversions, not questions about availability. An installed Office is tried exactly
    // once even when it fails, and one that is not available is never asked to convert.
    EXPECT_EQ(officeAsked, road.officeAvailable ? 1 : 0);
    // `soffice` is null when the case has no LibreOffice; the expression is then false without
    // touching the pointer.
    EXPECT_EQ(soffice && soffice->ran(), road.libreOfficeRuns);
    if (road.saved) {
        EXPECT_EQ(outputs(), QStringList{QStringLiteral("Teklif.pdf")});
        QTemporaryDir probes;
        // The whole text is compared, not just searched, so a PDF mixing the output of both
        // programs would fail.
        EXPECT_EQ(PdfProbe(FileFixture::read(output(QStringLiteral("Teklif.pdf"))), probes.path(),
                           QStringLiteral("teklif.pdf"))
                      .text()
                      .trimmed(),
                  QString::fromUtf8(*road.saved));
        ASSERT_NE(sheetOf(screen), nullptr);
        EXPECT_EQ(sheetOf(screen)->headline(), QStringLiteral("Dönüştürüldü"));
    } else {
        EXPECT_EQ(snack(), QStringLiteral("Hata: ") + FileToolOperations::kOfficeFailed);
        EXPECT_TRUE(outputs().isEmpty());
    }
}

// In "officeConverts" LibreOffice is present and able to write, yet must not run, because the
// first program already gave a PDF. In "libreOfficeWritesNothing" the program does run but leaves
// no file, which has to count as a failure just like having no program at all.
INSTANTIATE_TEST_SUITE_P(
    Programs, FileConverterOfficeRoad,
    ::testing::Values(OfficeRoad{"officeConverts", true, true, FakeSoffice::Behaviour::writePdf,
                                 "Microsoft Office", false},
                      OfficeRoad{"officeFailsLibreOfficeConverts", true, false,
                                 FakeSoffice::Behaviour::writePdf, "LibreOffice", true},
                      OfficeRoad{"onlyLibreOffice", false, false, FakeSoffice::Behaviour::writePdf,
                                 "LibreOffice", true},
                      OfficeRoad{"officeFailsWithoutLibreOffice", true, false, std::nullopt,
                                 std::nullopt, false},
                      OfficeRoad{"libreOfficeWritesNothing", false, false,
                                 FakeSoffice::Behaviour::writeNothing, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.label); });

// A file locked with a password is named as such before any office program is started, since
// none could open it: Office's encrypted package and an OpenDocument file alike.
struct LockedCase {
    const char* label;
    const char* name;
    // Chooses the fixture: true writes an OpenDocument file, false uses the bytes of an encrypted
    // Office package.
    bool openDocument;
};

class FileConverterLocked : public FileConverterScreenTest,
                            public ::testing::WithParamInterface<LockedCase> {};

// Both programs are present and would deliver a PDF, so a lock that is overlooked shows up in the
// counter, in ran() and in the output folder.
TEST_P(FileConverterLocked, SaysThePasswordAndStartsNothing)
{
    int officeAsked = 0;
    MsOfficeConverterService::setStandInForTesting(MsOfficeConverterService::StandIn{
        [](const QString&) { return true; },
        [&officeAsked](const QString&) -> std::optional<QByteArray> {
            ++officeAsked;
            return makeTextPdf({QStringLiteral("Microsoft Office")});
        }});
    QTemporaryDir programs;
    FakeSoffice soffice(programs.path(), FakeSoffice::Behaviour::writePdf,
                        makeTextPdf({QStringLiteral("LibreOffice")}));
    OfficeConverterService::setLocationsForTesting(QStringList{soffice.path()});
    const QString name = QString::fromUtf8(GetParam().name);
    const QString path = QDir(files.path()).filePath(name);
    // The two fixtures work differently: openDocument() writes to the path itself, while
    // encryptedOfficeFile() only supplies bytes that still have to be written.
    if (GetParam().openDocument) {
        OfficeFileFixture::openDocument(path, true);
    } else {
        FileFixture::write(path, OfficeFileFixture::encryptedOfficeFile());
    }

    tap("convertToPdf", path);

    EXPECT_EQ(snack(), QStringLiteral("Hata: Dosya çevrilemedi — \"") + name +
                           QStringLiteral("\" parolayla korunuyor; parolasını kaldırıp dosyayı "
                                          "yeniden kaydettikten sonra tekrar deneyin."));
    EXPECT_EQ(officeAsked, 0);
    EXPECT_FALSE(soffice.ran());
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_EQ(sheetOf(screen), nullptr);
}

// The three Office cases share the same bytes and differ only in name, so each extension is shown
// to go through the password check. The message has to repeat the name exactly, including spaces
// and Turkish letters.
INSTANTIATE_TEST_SUITE_P(Files, FileConverterLocked,
                         ::testing::Values(LockedCase{"word", "Sözleşme.docx", false},
                                           LockedCase{"excel", "Maaş Listesi.xlsx", false},
                                           LockedCase{"powerPoint", "Sunum.pptx", false},
                                           LockedCase{"openDocument", "Teklif.odt", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileConverterScreenTest, WithoutAnOfficeProgramTheDialogPointsToLibreOffice)
{
    QTemporaryDir programs;
    OfficeConverterService::setLocationsForTesting(
        QStringList{QDir(programs.path()).filePath(QStringLiteral("yok"))});
    // Lives across both rounds of the loop below, so its list adds up what each round launched.
    RecordingUrlChannel urls;
    const QString sheet = file(QStringLiteral("Hesap.xlsx"), QByteArrayLiteral("tablo"));

    const QString expected = QStringLiteral(
        "Word, Excel veya PowerPoint dosyalarını PDF'e çevirmek için bilgisayarınızda Microsoft "
        "Office ya da ücretsiz LibreOffice programının kurulu olması gerekir. Resim ve metin "
        "(.txt) dosyaları için buna gerek yoktur.\n\nZaten Microsoft Word/Excel/PowerPoint "
        "kullanıyorsanız o programın kendi \"Dosya → Farklı Kaydet → PDF\" seçeneğiyle de aynı "
        "sonucu alabilirsiniz.");
    // Declining comes first because the launches accumulate: none after "Vazgeç", then one after
    // "LibreOffice İndir". The other way round, the launch from the first round would break the
    // expectation of zero in the second.
    for (const bool download : {false, true}) {
        // A fresh driver for each round, so that seen() proves the dialog came up again for the
        // same file.
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<ConfirmDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(findIn<QLabel>(dialog, "confirmTitle")->text(),
                      QStringLiteral("Bir ofis programı gerekli"));
            EXPECT_EQ(findIn<QLabel>(dialog, "confirmText")->text(), expected);
            EXPECT_EQ(dialog->noButton()->text(), QStringLiteral("Vazgeç"));
            EXPECT_EQ(dialog->yesButton()->text(), QStringLiteral("LibreOffice İndir"));
            QTest::mouseClick(download ? dialog->yesButton() : dialog->noButton(), Qt::LeftButton);
        });
        tap("convertToPdf", sheet);
        EXPECT_EQ(driver.seen(), QStringLiteral("ConfirmDialog"));
        EXPECT_EQ(urls.launched.size(), download ? 1 : 0);
    }
    // One launch in total, and of exactly the address the page keeps for the download.
    EXPECT_EQ(urls.launched, QStringList{FileConverterScreen::kOfficeDownloadUrl});
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_FALSE(screen->isBusy());
}

struct PagesCase {
    int pages;
    // Expected file names in page order; the shared paths are compared in this same order.
    QStringList names;
    QString headline;
};

class FileConverterPdfToImages : public FileConverterScreenTest,
                                 public ::testing::WithParamInterface<PagesCase> {};

// Runs a PDF of the given length through the page, then checks the file names, the pixel size of
// each picture and what is handed on for sharing.
TEST_P(FileConverterPdfToImages, EveryPageBecomesAPngAndAllAreShared)
{
    QStringList texts;
    for (int page = 1; page <= GetParam().pages; ++page) {
        texts.append(QStringLiteral("Kat planı %1").arg(page));
    }
    convertPdf(file(QStringLiteral("Plan.pdf"), makeTextPdf(texts)), QStringLiteral("pdfToImages"));

    EXPECT_EQ(outputs(), GetParam().names);
    for (const QString& name : GetParam().names) {
        QImage page;
        // Naming the format makes the load fail for a file that has the right name but is not a
        // PNG.
        ASSERT_TRUE(page.load(output(name), "PNG")) << name.toStdString();
        // 200 dots per inch of a page of 595 × 842 points.
        EXPECT_NEAR(page.width(), 1653, 1);
        // A point is 1/72 inch, so the height is 842 × 200 / 72 = 2338.9, rounded to 2339. The
        // width comes to 1652.8 and is allowed one pixel either way.
        EXPECT_EQ(page.height(), 2339);
    }
    ToolSheet* sheet = sheetOf(screen);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->headline(), GetParam().headline);
    RecordingShareChannel share;
    chooseEntry(sheet, ToolResults::kShareEntry);
    // One share with all the paths together, not one for each page.
    ASSERT_EQ(share.shared.size(), 1);
    QStringList shared;
    for (const QString& name : GetParam().names) {
        shared.append(output(name));
    }
    EXPECT_EQ(share.shared.first().value(QStringLiteral("paths")).toStringList(), shared);
}

// A single page keeps the plain name "Plan.png" and the general headline; with three pages each
// name gets its page number, starting at 1, and the headline gives the count.
INSTANTIATE_TEST_SUITE_P(
    Pdfs, FileConverterPdfToImages,
    ::testing::Values(PagesCase{1, {QStringLiteral("Plan.png")}, QStringLiteral("Dönüştürüldü")},
                      PagesCase{3,
                                {QStringLiteral("Plan_1.png"), QStringLiteral("Plan_2.png"),
                                 QStringLiteral("Plan_3.png")},
                                QStringLiteral("3 dosya oluşturuldu")}),
    [](const auto& info) { return "pages" + std::to_string(info.param.pages); });

// Three conversions on one page instance: one that succeeds, one without text and one abandoned at
// the sheet. "Rapor.txt" must remain the only output throughout.
TEST_F(FileConverterScreenTest, TextOfEveryPageIsSavedAndAScanHasNone)
{
    convertPdf(
        file(QStringLiteral("Rapor.pdf"), makeTextPdf({QStringLiteral("Birinci sayfa: Çağrı"),
                                                       QStringLiteral("İkinci sayfa: Öğün")})),
        QStringLiteral("pdfToText"));
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("Rapor.txt")});
    // Pages are separated by one blank line, and nothing follows the last one.
    EXPECT_EQ(QString::fromUtf8(FileFixture::read(output(QStringLiteral("Rapor.txt")))),
              QStringLiteral("Birinci sayfa: Çağrı\n\nİkinci sayfa: Öğün"));
    ASSERT_NE(sheetOf(screen), nullptr);
    dismiss(sheetOf(screen));

    // Empty strings give two pages without any text, as in a scan. The page has to report this
    // instead of saving an empty file.
    convertPdf(file(QStringLiteral("Tarama.pdf"), makeTextPdf({QString(), QString()})),
               QStringLiteral("pdfToText"));
    EXPECT_EQ(snack(), QStringLiteral("Hata: ") + FileToolOperations::kNoText);
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("Rapor.txt")});

    // A sheet closed without a choice converts nothing.
    convertPdf(file(QStringLiteral("Baska.pdf"), makeTextPdf({QStringLiteral("metin")})),
               QString());
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("Rapor.txt")});
    EXPECT_EQ(sheetOf(screen), nullptr);
}

// The file starts with a PDF signature and then breaks off. convertPdf() still expects the choice
// sheet, so the damage is reported only after a choice, not when the file is picked.
TEST_F(FileConverterScreenTest, ADamagedPdfShowsWhyAfterHata)
{
    convertPdf(file(QStringLiteral("Bozuk.pdf"), QByteArrayLiteral("%PDF-1.4\nyarım")),
               QStringLiteral("pdfToImages"));
    // The file is named, with why it cannot be read.
    EXPECT_EQ(snack(), QStringLiteral("Hata: ") +
                           PdfError::text(PdfError::Reason::Damaged, QStringLiteral("Bozuk.pdf")));
    EXPECT_TRUE(outputs().isEmpty());
}

// No driver is set up for a modal here, because a cancelled dialog must end the second card's run
// before its choice sheet would open.
TEST_F(FileConverterScreenTest, ACancelledDialogDoesNothing)
{
    tap("convertToPdf", QString());
    tap("convertPdf", QString());
    EXPECT_EQ(snack(), QString());
    EXPECT_EQ(sheetOf(screen), nullptr);
    // Not even the folder may be there: it is not to be created before something is saved.
    EXPECT_FALSE(QDir(outputDir()).exists());
}

}  // namespace
