#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "models/document_record.h"
#include "models/receipt.h"

// Files fetched from the office server, kept in this user's private folder
// "orvo_remote_cache" under the private temporary folder. A name, once cached, is served from
// here for good: a file is never refreshed or compared.
class RemoteFileCache {
public:
    static QString folder();

    // The last component of a stored path (slash and backslash both separate), each run of
    // \ / : * ? " < > | replaced by one "_".
    static QString safeName(const QString& storedPath);
    // "<document id>_<name>"; a document without a path stands in "<document id>.pdf".
    static QString documentName(const DocumentRecord& document);
    // "rc<receipt id>_<name>".
    static QString receiptName(const Receipt& receipt);
    // "sr<report id>_<photo index>_<name>".
    static QString siteReportPhotoName(qint64 reportId, int index, const QString& storedPath);

    // The path of the cached file of that name, if there is one.
    static std::optional<QString> find(const QString& name);
    // Writes the file in one piece and yields its path. Only a PDF or a picture is kept, as it
    // is handed on to be opened; anything else fails and leaves no file.
    static QString store(const QString& name, const QByteArray& bytes);

    // "null" for a record that has no id yet, as the server's paths write it.
    static QString idText(const std::optional<qint64>& id);
};
