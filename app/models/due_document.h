#pragma once

#include <QString>

#include <optional>

#include "models/document_record.h"

// A document with an expiry date as the agenda and the dashboard's expiry tiles list it: what
// its line shows and the path a tap opens, and nothing else of the row. A big archive holds
// thousands of them, and these few columns are all those lists ever use.
struct DueDocument {
    std::optional<qint64> id;
    std::optional<qint64> employeeId;
    QString title;
    QString filePath;
    QString docType = DocumentRecord::kUnknownType;
    std::optional<qint64> expiryDate;

    static DueDocument of(const DocumentRecord& record);
    // A record of these fields alone, for the file actions, which read its id and path; never
    // to be saved over the document.
    DocumentRecord forFileActions() const;

    bool operator==(const DueDocument& other) const = default;
};
