#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The document transformations behind the tools pages and the bulk print of a folder. Each
// takes its input in memory (or as image paths) and gives the result's bytes; none writes a
// file, the caller saves through StorageService. Failures reach the caller as AppError, and
// nothing partial is ever returned.
class PdfTools {
public:
    // Images are laid on A4 portrait with this margin on every side.
    static constexpr double kImageMargin = 16;
    // Text pages: A4 portrait, this margin, this size in the regular report face.
    static constexpr double kTextMargin = 32;
    static constexpr double kTextPointSize = 12;
    static constexpr int kImageDpi = 200;

    struct NamedPdf {
        QString name;
        QByteArray bytes;
    };

    // The pages of every input, in order, each copied with its own size and content (not
    // redrawn). A file locked only against changes is joined as readers show it; one that is
    // damaged, needs a password or whose pages cannot all be read fails the whole join with
    // its name.
    static QByteArray mergePdfs(const QList<NamedPdf>& pdfs);
    // One A4 page per image, the image as large as fits inside the margins, centred, never
    // cropped or distorted. A file that is not a readable image fails the whole job.
    static QByteArray imagesToPdf(const QStringList& imagePaths);
    // One PNG per page at 200 dots per inch, in page order.
    static QList<QByteArray> pdfToImages(const QByteArray& pdf);
    // The text set as one 12-point paragraph flow (a line feed starts a new line) over as
    // many A4 pages as it needs; no header, footer or page number.
    static QByteArray textToPdf(const QString& text);
};
