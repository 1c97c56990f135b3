#pragma once

#include <QString>

#include <optional>

#include "models/document_record.h"
#include "models/record_fields.h"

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

    // The fields under the document's own column names and rules, so that the office machine
    // sends them as it sends the whole row's.
    static const RecordFields<DueDocument>& fields();
    static DueDocument fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const DueDocument& other) const = default;
};
