#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One attachment the archive can take: its name as the message gives it and its bytes.
struct ParsedEmailAttachment {
    QString filename;
    QByteArray bytes;

    bool operator==(const ParsedEmailAttachment& other) const = default;
};

// What one raw message gave: who sent it and what it is about, so that a message that could not
// be read can be named, and its attachments in message order.
struct ParsedEmail {
    QString subject;
    QString sender;
    QList<ParsedEmailAttachment> attachments;
    // Why the message, or a part of it, could not be read; none when all of it was. What could
    // be read is in `attachments` all the same.
    std::optional<QString> unreadable;
};

// Takes the PDF, JPEG and PNG attachments out of one raw message, read with GMime as the mail
// programs that write them mean it: names from RFC 2231 parameters (continued, in any charset)
// and RFC 2047 encoded words (every one of them, in their own charset), raw 8-bit headers as
// UTF-8 or else windows-1254, parameter names in any letter case, boundaries only at a line
// start, base64 of the wrong length and uuencode read as far as they go, and forwarded messages
// (message/rfc822) looked into. Safe to call from any thread.
class EmailMimeParser {
public:
    // Deeper nesting is refused rather than followed: no real mail needs it.
    static constexpr int kMaxDepth = 32;

    static ParsedEmail read(const QByteArray& raw);

    // A name that ends, in any letter case, in .pdf, .jpg, .jpeg or .png.
    static bool isImportableFilename(const QString& name);
};
