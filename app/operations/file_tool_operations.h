#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "engine/source_doc.h"
#include "operations/saved_pdf.h"
#include "services/picked_file.h"

// What the tools pages do: turn files into PDFs and PDFs into images or text, join PDFs, make
// one PDF of photos, save every result in the program folder's "araclar" (a taken name gets
// " (1)", " (2)" … before its extension) and read a made PDF for the import confirmation.
// Reading, converting and writing run off the UI thread; a failure reaches the caller with a
// Turkish sentence, and whatever was saved before it stays.
class FileToolOperations {
public:
    static const QString kOfficeFailed;
    static const QString kNoPages;
    static const QString kNoText;
    static const QString kNotUtf8;
    // An office file locked with a password, by name.
    static QString passwordProtected(const QString& fileName);

    // Which office programs could convert a file, asked before converting.
    struct OfficeChoice {
        bool msOffice = false;
        std::optional<QString> soffice;

        bool any() const { return msOffice || soffice.has_value(); }
    };
    // A PDF that was made and saved: where it lies and its bytes, still at hand.
    using MadePdf = SavedPdf;

    // One A4 page with the image, saved as the image's name with ".pdf".
    static QCoro::Task<QString> imageToPdf(PickedFile image);
    // The file read as UTF-8 text (kNotUtf8 when it is not) set on A4 pages, saved likewise.
    static QCoro::Task<QString> textToPdf(PickedFile text);
    static QCoro::Task<OfficeChoice> officeChoice(QString path);
    // Microsoft Office when it is there, then LibreOffice when Office gave nothing; kOfficeFailed
    // when neither gave a PDF, passwordProtected() before either runs for a locked file.
    static QCoro::Task<QString> officeToPdf(PickedFile file, OfficeChoice choice);
    // One PNG per page: "<name>.png" for a one-page PDF, else "<name>_1.png", "<name>_2.png" …;
    // kNoPages when there is none. Answers the saved paths in page order.
    static QCoro::Task<QStringList> pdfToImages(PickedFile pdf);
    // The pages' text, an empty line between pages, saved as "<name>.txt" in UTF-8; kNoText when
    // the PDF carries no written text (a scan).
    static QCoro::Task<QString> pdfToText(PickedFile pdf);

    // The PDFs joined in the given order, saved as "Birlesik_<ms>.pdf".
    static QCoro::Task<MadePdf> mergePdfs(QList<PickedFile> pdfs);
    // One A4 page per image in the given order, saved as "Belge_<ms>.pdf".
    static QCoro::Task<MadePdf> photosToPdf(QStringList imagePaths);

    // Whether a made PDF may go on to the import confirmation on this machine.
    static bool offersArchive();
    // The made PDF read for the import confirmation under "<prefix><ms>.pdf", a new stamp.
    static QCoro::Task<SourceDoc> sourceForArchive(QString prefix, QByteArray pdf);
};
