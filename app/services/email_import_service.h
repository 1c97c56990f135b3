#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The outcome of one mailbox import: the written attachment files in writing order, or the
// error that stopped the whole run (and then no paths).
struct EmailFetchResult {
    QStringList savedPaths;
    std::optional<QString> error;
    // The messages that could not be read, each by its subject and sender: the position stays
    // before the first of them, so they are read again next time.
    QStringList unreadable;
};

// One import from the stored shared mailbox: logs in, reads the messages after the stored
// position, writes their PDF, JPEG and PNG attachments into the private import folder and
// returns their paths. The position only moves over an unbroken run of handled messages, so
// a message that failed is read again next time; the mailbox itself is never changed.
class EmailImportService {
public:
    using StatusCallback = std::function<void(const QString& text)>;

    static QCoro::Task<EmailFetchResult> fetchNewAttachments(StatusCallback onStatus = {});

    // "orvo_email_import" in the per-user private folder, created (mode 0700) when missing.
    static QString importDir();

    // The file name of an attachment: the UID, "_" and the name with the characters a file
    // name may not hold replaced one for one and control characters dropped; cut to 255 bytes
    // keeping the extension, and " (1)", " (2)" … added when `taken` (this message's names so
    // far, compared without letter case) already holds it. The result is added to `taken`.
    static QString attachmentFileName(qint64 uid, const QString& name, QSet<QString>& taken);

    // How a message is named to the user: "“Konu” (gönderen)", "(konusuz)" for a message
    // without a subject, or the message's number when neither is known.
    static QString messageName(qint64 uid, const QString& subject, const QString& sender);
    // The sentence shown for the messages that could not be read.
    static QString unreadableText(const QStringList& names);
};
