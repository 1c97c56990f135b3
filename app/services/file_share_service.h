#pragma once

#include <QString>
#include <QStringList>

// Hands finished files to the platform's sharing through the host's share channel; screens
// never see the channel's name.
class FileShareService {
public:
    // Shares the files with a short text. A failure of the channel (a missing file included)
    // reaches the caller as PlatformError.
    static void shareFiles(const QStringList& paths, const QString& text);
    // Shares a text alone (the clipboard on this desktop); failures as above.
    static void shareText(const QString& text);
};
