/*
 * Puts one face on the PDF helpers the intake needs: bytes come from PickedFile, page texts from
 * PdfPageReader and cut-out pages from QpdfPages. Nothing is caught here, so what those throw
 * reaches the caller unchanged.
 */
#include "services/pdf_service.h"

#include "engine/pdf/pdf_error.h"
#include "engine/pdf/qpdf_pages.h"
#include "services/pdf_page_reader.h"
#include "services/picked_file.h"

const QString PdfService::kUnreadable = PdfError::text(PdfError::Reason::Damaged);

QByteArray PdfService::readFile(const QString& path)
{
    return PickedFile(path).readAsBytes();
}

QStringList PdfService::extractPagesText(const QByteArray& pdf)
{
    QStringList texts = PdfPageReader::texts(pdf);
    for (QString& text : texts) {
        text = text.trimmed();
    }
    return texts;
}

QByteArray PdfService::extractPages(const QByteArray& pdf, const QList<int>& pageIndexes,
                                    std::optional<int> pageCount)
{
    // Unlike PdfTools::mergePdfs, which refuses recovery, this asks for an attempt; pageCount goes
    // along with the indexes counted in it.
    return QpdfPages::copy({{QString(), pdf, pageIndexes, pageCount}},
                           QpdfPages::Recovery::Attempt);
}
