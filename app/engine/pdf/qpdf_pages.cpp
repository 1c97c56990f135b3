/*
 * Opens PDFs with qpdf, copies chosen pages into a new document and checks the written bytes by
 * reading them back. copy opens each source, takes its pages and appends them to one target, which
 * write then serialises and counts. Reading and writing both compare the pages qpdf finds with the
 * count stored in the page tree. Trouble with a source leaves as PdfError, a result with no pages
 * or the wrong number as AppError.
 */
#include "engine/pdf/qpdf_pages.h"

#include <memory>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "engine/pdf/pdf_error.h"
#include "utils/app_error.h"

namespace {

const QString kNoPages = QStringLiteral("PDF oluşturulamadı: yazılacak sayfa yok.");
const QString kWrittenShort = QStringLiteral("PDF oluşturulamadı: sayfalarının tümü yazılamadı.");

// The number of pages the page tree says it holds; none when it says nothing usable.
std::optional<size_t> countedPages(QPDF& pdf)
{
    QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
    if (!tree.isDictionary()) {
        return std::nullopt;
    }
    QPDFObjectHandle count = tree.getKey("/Count");
    // A count below 1 is treated as no count at all, and the callers then go by the pages they
    // find.
    if (!count.isInteger() || count.getIntValue() < 1) {
        return std::nullopt;
    }
    return size_t(count.getIntValue());
}

size_t writtenPages(const QByteArray& bytes)
{
    QPDF written;
    written.setSuppressWarnings(true);
    // Without recovery qpdf does not rebuild a damaged file, so a badly written one fails here
    // instead of being repaired during the check.
    written.setAttemptRecovery(false);
    written.processMemoryFile("written.pdf", bytes.constData(), size_t(bytes.size()));
    const std::optional<size_t> counted = countedPages(written);
    const size_t found = QPDFPageDocumentHelper(written).getAllPages().size();
    // A count that disagrees with the pages found gives 0, which write refuses because it needs at
    // least one page.
    return counted && *counted != found ? 0 : found;
}

}  // namespace

// qpdf reads from the caller's buffer without copying it, so `bytes` must outlive `pdf`.
void QpdfPages::open(QPDF& pdf, const QByteArray& bytes, const QString& name, Recovery recovery)
{
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(recovery == Recovery::Attempt);
    try {
        // The empty password opens a file that is locked only against changes, as readers do.
        pdf.processMemoryFile("source.pdf", bytes.constData(), size_t(bytes.size()));
    } catch (const QPDFExc& error) {
        throw PdfError(error.getErrorCode() == qpdf_e_password ? PdfError::Reason::PasswordProtected
                                                               : PdfError::Reason::Damaged,
                       name);
    } catch (const std::exception&) {
        throw PdfError(PdfError::Reason::Damaged, name);
    }
}

std::vector<QPDFPageObjectHelper> QpdfPages::pagesOf(QPDF& pdf, const QString& name)
{
    try {
        QPDFPageDocumentHelper helper(pdf);
        // Sizes and resources inherited from the page tree travel with each page.
        helper.pushInheritedAttributesToPage();
        std::vector<QPDFPageObjectHelper> pages = helper.getAllPages();
        const std::optional<size_t> counted = countedPages(pdf);
        // A tree that counts 5 pages but yields 4 falls through to the throw at the end, as does
        // an empty one.
        if (!pages.empty() && (!counted || *counted == pages.size())) {
            return pages;
        }
    } catch (const std::exception&) {
        // A loop or a broken node in the tree: the pages cannot be told.
    }
    throw PdfError(PdfError::Reason::PagesLost, name);
}

QByteArray QpdfPages::copy(const QList<Source>& sources, Recovery recovery)
{
    // qpdf copies lazily while writing: every source lives until the output is written.
    std::vector<std::unique_ptr<QPDF>> read;
    QPDF target;
    target.setSuppressWarnings(true);
    target.emptyPDF();
    QPDFPageDocumentHelper targetPages(target);
    int copied = 0;
    for (const Source& source : sources) {
        auto pdf = std::make_unique<QPDF>();
        open(*pdf, source.bytes, source.name, recovery);
        const std::vector<QPDFPageObjectHelper> pages = pagesOf(*pdf, source.name);
        // Tested before any index is used, since an index could otherwise pick a different page
        // than the other reader meant.
        if (source.pageCount && size_t(*source.pageCount) != pages.size()) {
            throw PdfError(PdfError::Reason::PagesLost, source.name);
        }
        QList<int> wanted;
        if (source.pages) {
            wanted = *source.pages;
        } else {
            for (size_t index = 0; index < pages.size(); ++index) {
                wanted.append(int(index));
            }
        }
        try {
            for (int index : std::as_const(wanted)) {
                if (index >= 0 && size_t(index) < pages.size()) {
                    // False appends at the end, so the target follows the order of the sources and
                    // of each wanted list. An index listed twice is added and counted twice.
                    targetPages.addPage(pages[size_t(index)], false);
                    ++copied;
                }
            }
        } catch (const std::exception&) {
            throw PdfError(PdfError::Reason::PagesLost, source.name);
        }
        // Moving the pointer leaves the QPDF object where it is, so the pages already added still
        // refer to a living document.
        read.push_back(std::move(pdf));
    }
    // Reached with an empty source list, or when all the wanted indexes lie outside their
    // documents.
    if (copied == 0) {
        throw AppError(kNoPages);
    }
    try {
        return write(target, copied);
    } catch (const AppError&) {
        throw;
    } catch (const std::exception&) {
        // A source's object that only shows itself broken once it is copied.
        throw PdfError(PdfError::Reason::PagesLost,
                       sources.size() == 1 ? sources.constFirst().name : QString());
    }
}

QByteArray QpdfPages::write(QPDF& pdf, int pages)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // The bytes are copied out of qpdf's buffer, so the result does not depend on the writer.
    QByteArray bytes(reinterpret_cast<const char*>(buffer->getBuffer()),
                     qsizetype(buffer->getSize()));
    size_t found = 0;
    try {
        found = writtenPages(bytes);
    } catch (const std::exception&) {
        // A file that cannot be read back at all ends in the same error as a short one.
        found = 0;
    }
    // With 0 asked for and 0 found the numbers would agree, so the first test is what refuses an
    // empty document.
    if (pages < 1 || found != size_t(pages)) {
        throw AppError(kWrittenShort);
    }
    return bytes;
}
