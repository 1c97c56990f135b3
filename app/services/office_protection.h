#pragma once

#include <QByteArray>
#include <QString>

// Office files locked with a password, which no reader or converter can open: a Word, Excel or
// PowerPoint document that Office encrypted (a compound file holding an "EncryptedPackage"
// stream in place of the ZIP package) and an OpenDocument file whose manifest lists
// encryption. Only what is needed is read; a file that is not one of these is not protected.
class OfficeProtection {
public:
    static bool isPasswordProtected(const QByteArray& bytes);
    // The file at the path; one that cannot be read is not protected.
    static bool isPasswordProtectedFile(const QString& path);

    // The Turkish sentence that says so, naming the file (or "Dosya" when no name is given).
    static QString sentence(const QString& fileName);
};
