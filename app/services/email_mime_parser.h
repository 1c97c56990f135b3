#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "utils/app_error.h"

// One attachment the archive can take: its name as the message gives it and its bytes.
struct ParsedEmailAttachment {
    QString filename;
    QByteArray bytes;

    bool operator==(const ParsedEmailAttachment& other) const = default;
};

// A message whose body cannot be split into its parts; it can never be read.
class MimeFormatError : public FormatError {
public:
    explicit MimeFormatError(QString message) : FormatError(std::move(message)) {}
};

// Takes the PDF, JPEG and PNG attachments out of one raw message: the header block, multipart
// bodies nested up to kMaxDepth, names from Content-Disposition or Content-Type with the first
// RFC 2047 word decoded, and the base64, 7bit, 8bit and binary encodings. Everything else is
// passed over. Parts are split in place, never copied level by level.
class EmailMimeParser {
public:
    // Deeper nesting is refused rather than followed: no real mail needs it, and each level
    // costs another pass over the body.
    static constexpr int kMaxDepth = 32;

    // In message order, nested parts in place of their container. Throws MimeFormatError when
    // a multipart body cannot be split.
    static QList<ParsedEmailAttachment> extractAttachments(const QByteArray& raw);

    // A name that ends, in any letter case, in .pdf, .jpg, .jpeg or .png.
    static bool isImportableFilename(const QString& name);

    // The building blocks, for tests.
    using Headers = QHash<QString, QString>;
    static Headers parseHeaders(const QString& block);
    static std::optional<QString> boundaryOf(const QString& contentType);
    static std::optional<QString> filenameOf(const Headers& headers);
    static QString decodeHeaderWord(const QString& text);
    static std::optional<QByteArray> decode(QByteArrayView bytes,
                                            const std::optional<QString>& encoding);

private:
    static void extractFromPart(const Headers& headers, QByteArrayView body, int depth,
                                QList<ParsedEmailAttachment>& out);
};
