/*
 * Sends PDF bytes through the printing plug-in and checks both sides of the result: the reply the
 * caller gets and what is left on disk or shown on screen. The fixture's tests go through its
 * `call` with a method name and an argument map; a reply is either ok with a value, or carries an
 * error code and a message. Dialogs are answered by a driver set up before the call, and opened
 * folders are caught by a recorder. One test stands outside the fixture and builds the plug-in
 * itself, because it has to choose the path of the loaded library. Files go into temporary
 * folders, so the tests do not meet each other's output.
 */
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include "host_fixture.h"
#include "printing_plugin.h"
#include "support/build_paths.h"
#include "support/hand_made_pdf.h"
#include "support/modal_driver.h"
#include "support/pdf_fixture.h"
#include "support/url_recorder.h"

using PrintingPluginTest = HostFixture;

// Prints to a file and reads that file back with poppler, so page count, sizes and ink are judged
// from the real output and no printer is needed.
TEST_F(PrintingPluginTest, PrintsEveryPageAtItsOwnSize)
{
    QTemporaryDir dir;
    // The third page is A4 turned on its side, given in points. A print that kept the first page's
    // size or orientation for the whole job would fail on page two or three.
    const QByteArray pdf = makeTestPdf({QPageSize(QPageSize::A4), QPageSize(QPageSize::A5),
                                        QPageSize(QSizeF(841.89, 595.28), QPageSize::Point)});
    // The Turkish letters in the name check that the path survives the way to the written file.
    const QString output = dir.filePath(QStringLiteral("çıktı.pdf"));
    const OrvantaChannelReply reply = call(OrvantaChannels::kPrinting, "printPdf",
                                           {{QStringLiteral("bytes"), pdf},
                                            {QStringLiteral("name"), QStringLiteral("Orvanta")},
                                            {QStringLiteral("outputFileName"), output}});
    ASSERT_TRUE(reply.ok) << reply.errorMessage.toStdString();

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto printed = Poppler::Document::loadFromData(file.readAll());
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->numPages(), 3);
    // Sizes in points, rounded to whole numbers: A4 is 595.28 x 841.89, which becomes 595 x 842.
    // The tolerance of 1.5 below takes up this rounding and small differences from the printing
    // itself.
    const QList<QSizeF> expected = {QSizeF(595, 842), QSizeF(420, 595), QSizeF(842, 595)};
    for (int i = 0; i < 3; ++i) {
        const QSizeF size = printed->page(i)->pageSizeF();
        EXPECT_NEAR(size.width(), expected.at(i).width(), 1.5) << i;
        EXPECT_NEAR(size.height(), expected.at(i).height(), 1.5) << i;
    }
    // The page was drawn, not left blank.
    const QImage first = printed->page(0)->renderToImage(36, 36);
    // At 36 dpi an A4 page is only about 298 x 421 pixels, enough to find ink. Blank white paper
    // gives bytes of 255, so a single byte under 128 means something dark was drawn.
    EXPECT_TRUE(std::any_of(first.constBits(), first.constBits() + first.sizeInBytes(),
                            [](uchar b) { return b < 128; }));
}

// Each refusal is told apart by its error code, so a call that fails for the wrong reason does not
// pass.
TEST_F(PrintingPluginTest, RefusesWhatItCannotPrint)
{
    QTemporaryDir dir;
    const QByteArray pdf = makeTestPdf({QPageSize(QPageSize::A4)});
    struct Case {
        const char* label;
        const char* method;
        QVariantMap arguments;
        const char* code;
    };
    // The first case names a printer `x` as well and still expects `invalid_pdf`: the bytes have
    // to be judged before the printer is looked up. `%PDF-bozuk` has the right opening but no
    // document behind it, so looking at the header alone would not be enough to refuse it.
    const QList<Case> cases = {
        {"no PDF",
         "printPdf",
         {{QStringLiteral("bytes"), QByteArray("metin")},
          {QStringLiteral("printer"), QStringLiteral("x")}},
         "invalid_pdf"},
        {"unknown printer",
         "printPdf",
         {{QStringLiteral("bytes"), pdf},
          {QStringLiteral("printer"), QStringLiteral("Olmayan Yazıcı")}},
         "printer_not_found"},
        {"no PDF to share", "sharePdf", {{QStringLiteral("bytes"), QByteArray()}}, "invalid_pdf"},
        {"no PDF for the dialog",
         "layoutPdf",
         {{QStringLiteral("bytes"), QByteArray("%PDF-bozuk")}},
         "invalid_pdf"},
        // The printing part's own failure comes back as an answer.
        {"output into a missing folder",
         "printPdf",
         {{QStringLiteral("bytes"), pdf},
          {QStringLiteral("outputFileName"), dir.filePath(QStringLiteral("yok/çıktı.pdf"))}},
         "error"},
    };
    // The checks do not stop the loop, so one run reports every failing case by its label.
    for (const Case& c : cases) {
        const OrvantaChannelReply reply = call(OrvantaChannels::kPrinting, c.method, c.arguments);
        EXPECT_FALSE(reply.ok) << c.label;
        EXPECT_EQ(reply.errorCode, QString::fromLatin1(c.code)) << c.label;
    }
}

// A file on which poppler works for ever ends in the page reader at the page bound (20 s): the
// print is refused, nothing is written, and the window is held no longer.
TEST_F(PrintingPluginTest, APdfThatDrawsForEverIsRefusedAtTheBound)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("çıktı.pdf"));
    QElapsedTimer clock;
    clock.start();
    const OrvantaChannelReply reply = call(OrvantaChannels::kPrinting, "printPdf",
                                           {{QStringLiteral("bytes"), HandMadePdf::endlessPage()},
                                            {QStringLiteral("name"), QStringLiteral("Orvanta")},
                                            {QStringLiteral("outputFileName"), output}});
    EXPECT_FALSE(reply.ok);
    // The text speaks of a time or memory limit. Matching it shows that the bound ended the work,
    // not some other refusal such as an unreadable file.
    EXPECT_TRUE(reply.errorMessage.contains(QStringLiteral("süre ya da bellek sınırı")))
        << reply.errorMessage.toStdString();
    // Twice the 20 s bound, in milliseconds, which leaves a slow machine room to start and end the
    // page reader.
    EXPECT_LT(clock.elapsed(), 40000);
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(PrintingPluginTest, CancelledPickerAndDialogPrintNothing)
{
    const QByteArray pdf = makeTestPdf({QPageSize(QPageSize::A4)});
    {
        // The driver has to exist before the call, since the reply comes only after the dialog is
        // answered. The cast holds only while the window shown is a QDialog.
        ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        const OrvantaChannelReply reply = call(OrvantaChannels::kPrinting, "pickPrinter");
        ASSERT_TRUE(reply.ok);
        // Cancelling is an ok reply with no value here, while `layoutPdf` below answers a plain
        // false. Callers have to tell these two forms apart.
        EXPECT_FALSE(reply.value.isValid());
        // Without this check, a picker that never opened would pass as a cancelled one.
        EXPECT_FALSE(driver.seen().isEmpty());
    }
    {
        ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        const OrvantaChannelReply reply =
            call(OrvantaChannels::kPrinting, "layoutPdf", {{QStringLiteral("bytes"), pdf}});
        ASSERT_TRUE(reply.ok);
        EXPECT_EQ(reply.value, QVariant(false));
    }
}

TEST_F(PrintingPluginTest, SharedPdfIsSavedPrivatelyAndShown)
{
    QTemporaryDir home;
    // Qt takes the data folder from this variable, so it is set before the call; the shared file
    // then lands in the temporary folder and not in the user's own data.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QByteArray pdf = makeTestPdf({QPageSize(QPageSize::A4)});
    UrlRecorder recorder;
    const OrvantaChannelReply reply =
        call(OrvantaChannels::kPrinting, "sharePdf",
             {{QStringLiteral("bytes"), pdf},
              {QStringLiteral("filename"), QStringLiteral("../../Cari ekstre: Ayşe.pdf")}});
    ASSERT_TRUE(reply.ok) << reply.errorMessage.toStdString();
    const QString path = reply.value.toString();
    // A file name cannot lead out of the share folder.
    EXPECT_TRUE(path.startsWith(home.path())) << path.toStdString();
    // From `../../Cari ekstre: Ayşe.pdf` the leading folders are dropped and the colon becomes
    // `_`, while the spaces and the `ş` stay.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/paylasim/Cari ekstre_ Ayşe.pdf")))
        << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pdf);
    // Masks the folder's permissions with the two read bits for group and others; an empty result
    // means neither can list what was shared.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() &
                  (QFile::ReadOther | QFile::ReadGroup),
              QFileDevice::Permissions());
    ASSERT_EQ(recorder.urls().size(), 1);
    // The folder is opened, not the PDF itself, and just once.
    EXPECT_EQ(recorder.urls().constFirst().toLocalFile(), QFileInfo(path).absolutePath());
}

TEST(PrintingPluginWithoutItsPart, EveryMethodAnswersWhyThePartIsMissing)
{
    QTemporaryDir dir;
    // Has the name of a library but holds plain text, so the file is found and the loading fails.
    const QString textFile = dir.filePath(QStringLiteral("metin/printing.so"));
    QDir().mkpath(QFileInfo(textFile).absolutePath());
    {
        QFile file(textFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kütüphane değil");
    }
    struct Case {
        const char* label;
        QString path;
    };
    const Case cases[] = {
        {"no file", dir.filePath(QStringLiteral("yok/printing.so"))},
        {"no library", textFile},
        // A real library, but not the printing part.
        {"no entry", BuildPaths::hostTestApp()},
    };
    // The arguments are good ones, so a refusal can only come from the missing part and not from
    // the input.
    const QByteArray pdf = makeTestPdf({QPageSize(QPageSize::A4)});
    const QString output = dir.filePath(QStringLiteral("çıktı.pdf"));
    const QVariantMap arguments = {{QStringLiteral("bytes"), pdf},
                                   {QStringLiteral("outputFileName"), output}};
    for (const Case& c : cases) {
        PrintingPlugin plugin(nullptr, c.path);
        // Asked twice: a part that failed to load is tried again, with the same answer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Taking the names from the plug-in itself brings a method added later under the same
            // check: now 3 cases x 2 attempts x 5 methods, 30 calls.
            for (const QString& method : plugin.methods()) {
                const OrvantaChannelReply reply = plugin.invoke(method, arguments);
                EXPECT_FALSE(reply.ok) << c.label << ' ' << method.toStdString();
                EXPECT_EQ(reply.errorCode, QString::fromLatin1(OrvantaChannels::kNotAvailable))
                    << c.label << ' ' << method.toStdString();
                const QString prefix = QStringLiteral("Yazdırma bileşeni yüklenemedi: ");
                EXPECT_TRUE(reply.errorMessage.startsWith(prefix))
                    << c.label << ' ' << reply.errorMessage.toStdString();
                // Something must follow the prefix, or the user would read that loading failed
                // without the cause.
                EXPECT_GT(reply.errorMessage.size(), prefix.size()) << c.label;
            }
        }
        // Guards the loop above, which would check nothing if the list were empty. The number has
        // to change when a method is added or removed.
        EXPECT_EQ(plugin.methods().size(), 5) << c.label;
        EXPECT_FALSE(QFile::exists(output)) << c.label;
    }
}

// A shared PDF whose folder no file manager opens is no success: the caller is told where the
// file waits.
TEST_F(PrintingPluginTest, ASharedPdfWhoseFolderCannotBeOpenedIsAFailure)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // With no handler set for `file`, Qt passes the folder on to the desktop, and the test counts
    // on that failing here.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const OrvantaChannelReply reply =
        call(OrvantaChannels::kPrinting, "sharePdf",
             {{QStringLiteral("bytes"), makeTestPdf({QPageSize(QPageSize::A4)})},
              {QStringLiteral("filename"), QStringLiteral("Kasa.pdf")}});
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.errorCode, QStringLiteral("reveal_failed"));
    EXPECT_TRUE(reply.errorMessage.startsWith(QStringLiteral("Klasör açılamadı")))
        << reply.errorMessage.toStdString();
    // `Kasa.pdf` holds nothing that needs replacing, so the path in the message ends with the name
    // as given.
    EXPECT_TRUE(reply.errorMessage.endsWith(QStringLiteral("/paylasim/Kasa.pdf")))
        << reply.errorMessage.toStdString();
}
