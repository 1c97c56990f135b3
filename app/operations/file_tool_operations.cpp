/*
 * Converts chosen files to and from PDF, joins PDFs and saves the results. The conversions run in
 * lambdas on a worker that hold copies of their inputs; inside, the source is read, converted and
 * handed to StorageService, and a throw at one step keeps the later ones from running. Office
 * files take a longer path: officeChoice finds the usable programs, and officeToPdf tries them in
 * order after a password check. The merge and photo tools also return the PDF's bytes, which
 * sourceForArchive can take without reading the saved file again.
 */
#include "operations/file_tool_operations.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <QCoroFuture>

#include "engine/pdf/pdf_error.h"
#include "operations/client_offers.h"
#include "services/import_service.h"
#include "services/ms_office_converter_service.h"
#include "services/office_protection.h"
#include "services/office_converter_service.h"
#include "services/pdf_service.h"
#include "services/pdf_tools.h"
#include "services/storage_service.h"
#include "services/worker_task.h"
#include "utils/app_error.h"
#include "utils/clock.h"

const QString FileToolOperations::kOfficeFailed =
    QStringLiteral("Dosya çevrilemedi — bozuk veya desteklenmeyen bir belge olabilir.");
const QString FileToolOperations::kNoPages = QStringLiteral("Sayfalar okunamadı.");
const QString FileToolOperations::kNoText = QStringLiteral(
    "Bu PDF'te yazılı metin bulunamadı — muhtemelen taranmış bir görüntüden oluşuyor, bu durumda "
    "metin çıkarılamaz.");
const QString FileToolOperations::kNotUtf8 =
    QStringLiteral("Metin dosyası okunamadı: UTF-8 biçiminde değil.");

QString FileToolOperations::passwordProtected(const QString& fileName)
{
    return QStringLiteral("Dosya çevrilemedi — ") + OfficeProtection::sentence(fileName);
}

namespace {

const QString kArchiveOfferKey = QStringLiteral("araclar.arsiveEkle");

// The chosen file's name without its last extension.
QString baseNameOf(const PickedFile& file)
{
    // "plan.v2.docx" gives "plan.v2", so the output becomes "plan.v2.pdf" and not "plan.pdf".
    return QFileInfo(file.name()).completeBaseName();
}

// What `read` gives of the chosen PDF; its failure told by the file's name.
template <typename Read>
auto ofNamedPdf(const PickedFile& pdf, Read read)
{
    // Catches PdfError alone; a failure of another kind, such as one from reading the file, passes
    // through unchanged.
    try {
        return read(pdf.readAsBytes());
    } catch (const PdfError& error) {
        throw error.named(pdf.name());
    }
}

QString readUtf8(const PickedFile& file)
{
    const QByteArray bytes = file.readAsBytes();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() returns a lazy object and the conversion happens on assignment to a QString. With
    // `auto` here, the hasError() test below would run before a single byte was decoded.
    QString text = decoder.decode(bytes);
    // A wrong byte would become a replacement sign in the PDF: the file is refused instead.
    if (decoder.hasError()) {
        throw FormatError(FileToolOperations::kNotUtf8);
    }
    return text;
}

}  // namespace

QCoro::Task<QString> FileToolOperations::imageToPdf(PickedFile image)
{
    auto future = startOnWorker([image] {
        return StorageService::saveOutput(PdfTools::imagesToPdf({image.path()}),
                                          baseNameOf(image) + QStringLiteral(".pdf"));
    });
    co_return (co_await future).take();
}

QCoro::Task<QString> FileToolOperations::textToPdf(PickedFile text)
{
    auto future = startOnWorker([text] {
        return StorageService::saveOutput(PdfTools::textToPdf(readUtf8(text)),
                                          baseNameOf(text) + QStringLiteral(".pdf"));
    });
    co_return (co_await future).take();
}

QCoro::Task<FileToolOperations::OfficeChoice> FileToolOperations::officeChoice(QString path)
{
    // Both programs are looked up even when the first is there, so that officeToPdf has a second
    // one to fall back on.
    OfficeChoice choice;
    choice.msOffice = co_await MsOfficeConverterService::isAvailable(path);
    choice.soffice = OfficeConverterService::findSoffice();
    co_return choice;
}

QCoro::Task<QString> FileToolOperations::officeToPdf(PickedFile file, OfficeChoice choice)
{
    // No office program opens a file locked with a password without it: said before one runs.
    auto locking = startOnWorker(
        [path = file.path()] { return OfficeProtection::isPasswordProtectedFile(path); });
    if ((co_await locking).take()) {
        throw AppError(passwordProtected(file.name()));
    }
    // Stays empty until a converter yields a PDF. An empty result leads on to the next converter,
    // while an exception from one ends the whole conversion.
    std::optional<QByteArray> pdf;
    if (choice.msOffice) {
        pdf = co_await MsOfficeConverterService::convertToPdf(file.path());
    }
    // Reached with `pdf` still empty either because Microsoft Office was not available or because
    // it gave nothing.
    if (!pdf && choice.soffice) {
        pdf = co_await OfficeConverterService::convertToPdf(file.path());
    }
    if (!pdf) {
        throw AppError(kOfficeFailed);
    }
    const QString name = baseNameOf(file) + QStringLiteral(".pdf");
    auto future =
        startOnWorker([bytes = *pdf, name] { return StorageService::saveOutput(bytes, name); });
    co_return (co_await future).take();
}

QCoro::Task<QStringList> FileToolOperations::pdfToImages(PickedFile pdf)
{
    auto future = startOnWorker([pdf] {
        // Every page is converted before the first is saved, so a PDF that cannot be read leaves
        // no images behind.
        const QList<QByteArray> pages = ofNamedPdf(pdf, PdfTools::pdfToImages);
        if (pages.isEmpty()) {
            throw AppError(kNoPages);
        }
        const QString base = baseNameOf(pdf);
        QStringList saved;
        for (qsizetype index = 0; index < pages.size(); ++index) {
            // `index` counts from 0 and the names from 1: the first of three pages of "plan.pdf"
            // becomes "plan_1.png".
            const QString name = pages.size() == 1
                                     ? base + QStringLiteral(".png")
                                     : QStringLiteral("%1_%2.png").arg(base).arg(index + 1);
            // The path that comes back is kept rather than `name`, because a taken name is saved
            // under a different one.
            saved.append(StorageService::saveGenericOutput(pages.at(index), name));
        }
        return saved;
    });
    co_return (co_await future).take();
}

QCoro::Task<QString> FileToolOperations::pdfToText(PickedFile pdf)
{
    auto future = startOnWorker([pdf] {
        const QString text =
            ofNamedPdf(pdf, PdfService::extractPagesText).join(QStringLiteral("\n\n"));
        // Trimming matters because of the separators: three pages without text join to four line
        // breaks, which is not an empty string. The test uses a trimmed copy; the text is saved
        // with its outer spacing intact.
        if (text.trimmed().isEmpty()) {
            throw AppError(kNoText);
        }
        return StorageService::saveGenericOutput(text.toUtf8(),
                                                 baseNameOf(pdf) + QStringLiteral(".txt"));
    });
    co_return (co_await future).take();
}

QCoro::Task<FileToolOperations::MadePdf> FileToolOperations::mergePdfs(QList<PickedFile> pdfs)
{
    // The stamp is taken before the worker starts, so it tells when the merge was asked for, not
    // when it ended.
    const QString name = QStringLiteral("Birlesik_%1.pdf").arg(Clock::nowMs());
    auto future = startOnWorker([pdfs, name] {
        QList<PdfTools::NamedPdf> inputs;
        inputs.reserve(pdfs.size());
        // The order of `inputs` is the page order of the result. All the files are held in memory
        // together until the merge is done.
        for (const PickedFile& pdf : pdfs) {
            inputs.append({pdf.name(), pdf.readAsBytes()});
        }
        MadePdf made;
        made.bytes = PdfTools::mergePdfs(inputs);
        // saveOutput may pick another name when this one is taken, so `path` comes from its
        // answer.
        made.path = StorageService::saveOutput(made.bytes, name);
        return made;
    });
    co_return (co_await future).take();
}

QCoro::Task<FileToolOperations::MadePdf> FileToolOperations::photosToPdf(QStringList imagePaths)
{
    const QString name = QStringLiteral("Belge_%1.pdf").arg(Clock::nowMs());
    auto future = startOnWorker([imagePaths, name] {
        MadePdf made;
        made.bytes = PdfTools::imagesToPdf(imagePaths);
        made.path = StorageService::saveOutput(made.bytes, name);
        return made;
    });
    co_return (co_await future).take();
}

bool FileToolOperations::offersArchive()
{
    return ClientOffers::offers(kArchiveOfferKey);
}

QCoro::Task<SourceDoc> FileToolOperations::sourceForArchive(QString prefix, QByteArray pdf)
{
    // The name is built afresh and need not match the saved file's: prefix "Belge_" at clock value
    // 1700000000000 gives "Belge_1700000000000.pdf".
    const QString name = prefix + QString::number(Clock::nowMs()) + QStringLiteral(".pdf");
    auto future = startOnWorker([name, pdf] { return ImportService::buildSourceDoc(name, pdf); });
    co_return (co_await future).take();
}
