/*
 * Picks the way to turn a file into a PDF from its name alone, without opening it. The same three
 * lists drive methodFor and knownExtensions, so an extension added to one of them shows up in
 * both.
 */
#include "services/file_converter_router.h"

#include <QFileInfo>

namespace {

// Entries need the leading dot and lower case, the form extensionOf returns; any other spelling
// would never match.
const QStringList kRoutedImages = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                   QStringLiteral(".png")};
const QStringList kRoutedTexts = {QStringLiteral(".txt")};
const QStringList kRoutedOffice = {QStringLiteral(".doc"), QStringLiteral(".docx"),
                                   QStringLiteral(".xls"), QStringLiteral(".xlsx"),
                                   QStringLiteral(".ppt"), QStringLiteral(".pptx"),
                                   QStringLiteral(".odt"), QStringLiteral(".ods"),
                                   QStringLiteral(".odp"), QStringLiteral(".rtf")};

}  // namespace

QString FileConverterRouter::extensionOf(const QString& nameOrPath)
{
    const QString name = QFileInfo(nameOrPath).fileName();
    // Only the last dot counts: "Rapor.v2.PDF" gives ".pdf". A name ending in a dot gives ".",
    // which no list holds, so it ends up unsupported.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

ToPdfMethod FileConverterRouter::methodFor(const QString& nameOrPath)
{
    const QString extension = extensionOf(nameOrPath);
    if (extension.isEmpty()) {
        return ToPdfMethod::unsupported;
    }
    if (kRoutedImages.contains(extension)) {
        return ToPdfMethod::image;
    }
    if (kRoutedTexts.contains(extension)) {
        return ToPdfMethod::text;
    }
    if (kRoutedOffice.contains(extension)) {
        return ToPdfMethod::office;
    }
    return ToPdfMethod::unsupported;
}

QStringList FileConverterRouter::knownExtensions()
{
    QStringList extensions;
    for (const QStringList* group : {&kRoutedImages, &kRoutedTexts, &kRoutedOffice}) {
        for (const QString& extension : *group) {
            // Drops the dot: ".jpg" is returned as "jpg".
            extensions.append(extension.mid(1));
        }
    }
    return extensions;
}
