#pragma once

#include <QString>
#include <QUrl>

// Hands a file to the program that the desktop opens its type with.
class FileOpenService {
public:
    // The file address of a local path, every character that needs it percent-encoded.
    static QUrl fileUrl(const QString& path);

    // Asks the desktop to open the file; answers whether a program took it (callers may
    // ignore that, as the desktop reports its own errors).
    static bool open(const QString& path);
};
