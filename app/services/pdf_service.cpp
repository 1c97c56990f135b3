#include "services/pdf_service.h"

#include <QRectF>

#include <memory>

#include <poppler-qt6.h>

#include "engine/pdf/pdf_error.h"
#include "engine/pdf/qpdf_pages.h"
#include "services/picked_file.h"

const QString PdfService::kUnreadable = PdfError::text(PdfError::Reason::Damaged);

QByteArray PdfService::readFile(const QString& path)
{
    return PickedFile(path).readAsBytes();
}

QStringList PdfService::extractPagesText(const QByteArray& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document) {
        throw PdfError(PdfError::Reason::Damaged);
    }
    if (document->isLocked()) {
        throw PdfError(PdfError::Reason::PasswordProtected);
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

QByteArray PdfService::extractPages(const QByteArray& pdf, const QList<int>& pageIndexes,
                                    std::optional<int> pageCount)
{
    return QpdfPages::copy({{QString(), pdf, pageIndexes, pageCount}},
                           QpdfPages::Recovery::Attempt);
}
