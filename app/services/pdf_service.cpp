#include "services/pdf_service.h"

#include <QRectF>

#include <memory>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "services/picked_file.h"
#include "services/qpdf_bytes.h"
#include "utils/app_error.h"

const QString PdfService::kUnreadable =
    QStringLiteral("PDF dosyası okunamadı (bozuk ya da şifreli).");

QByteArray PdfService::readFile(const QString& path)
{
    return PickedFile(path).readAsBytes();
}

QStringList PdfService::extractPagesText(const QByteArray& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->isLocked()) {
        throw FormatError(kUnreadable);
    }
    QStringList texts;
    const int count = document->numPages();
    texts.reserve(count);
    for (int index = 0; index < count; ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        texts.append(page ? page->text(QRectF()).trimmed() : QString());
    }
    return texts;
}

QByteArray PdfService::extractPages(const QByteArray& pdf, const QList<int>& pageIndexes)
{
    try {
        // qpdf reads the source lazily while writing: both documents live to the end.
        QPDF source;
        source.setSuppressWarnings(true);
        source.processMemoryFile("source.pdf", pdf.constData(), size_t(pdf.size()));
        QPDFPageDocumentHelper sourcePages(source);
        // Sizes and resources inherited from the page tree travel with each copied page.
        sourcePages.pushInheritedAttributesToPage();
        const std::vector<QPDFPageObjectHelper> pages = sourcePages.getAllPages();

        QPDF target;
        target.setSuppressWarnings(true);
        target.emptyPDF();
        QPDFPageDocumentHelper targetPages(target);
        for (int index : pageIndexes) {
            if (index >= 0 && size_t(index) < pages.size()) {
                targetPages.addPage(pages[size_t(index)], false);
            }
        }

        return QpdfBytes::write(target);
    } catch (const std::exception&) {
        throw FormatError(kUnreadable);
    }
}
