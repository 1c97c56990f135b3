#pragma once

#include <QString>
#include <QStringList>

// The way a chosen file becomes a PDF, decided by its extension alone.
enum class ToPdfMethod { image, text, office, unsupported };

class FileConverterRouter {
public:
    // The last extension with its dot, lower-cased ("Teklif.DOCX" gives ".docx"); empty when
    // the file name has no dot.
    static QString extensionOf(const QString& nameOrPath);
    static ToPdfMethod methodFor(const QString& nameOrPath);
    // Every extension of the image, text and office groups, without dots, for the file dialog.
    static QStringList knownExtensions();
};
