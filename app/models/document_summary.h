#pragma once

#include <QString>

#include "models/document_record.h"

// A document row read without its page text (`textContent`), for the lists that do not show
// it: at 50,000 documents the text is most of what a whole-row list reads. It is deliberately
// not a DocumentRecord, so it cannot reach updateDocument of a record and wipe the stored text;
// the update of a summary writes every other column and leaves the text as it is.
class DocumentSummary : private DocumentRecord {
public:
    using DocumentRecord::createdAt;
    using DocumentRecord::docType;
    using DocumentRecord::documentDate;
    using DocumentRecord::employeeId;
    using DocumentRecord::expiryDate;
    using DocumentRecord::filePath;
    using DocumentRecord::groupId;
    using DocumentRecord::id;
    using DocumentRecord::pageCount;
    using DocumentRecord::sourceFile;
    using DocumentRecord::title;
    using DocumentRecord::version;

    DocumentSummary() = default;

    // The record's columns but the page text, quoted and joined for a SELECT.
    static const QString& columns();

    static DocumentSummary fromMap(const MapReader& map);
    // The summary of a whole record: the same fields, the text left out.
    static DocumentSummary of(DocumentRecord record);
    // The fields as a record with an empty text, for the file actions, which read its paths;
    // never to be saved over the document.
    DocumentRecord withoutText() const;
    // The record's map without the page text.
    RecordMap toMap() const;

    bool operator==(const DocumentSummary& other) const = default;
};
