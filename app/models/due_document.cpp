/*
 * Reduces a document to the few fields an expiry list needs and can widen it back into a partial
 * record. Its own field table names the same database table as the full record, but with fewer
 * columns.
 */
#include "models/due_document.h"

DueDocument DueDocument::of(const DocumentRecord& record)
{
    // Filled by position, so the order must match the struct's declaration: title, filePath and
    // docType are all strings, and a swap would still compile.
    return {record.id,       record.employeeId, record.title,
            record.filePath, record.docType,    record.expiryDate};
}

DocumentRecord DueDocument::forFileActions() const
{
    DocumentRecord record;
    record.id = id;
    record.employeeId = employeeId;
    record.title = title;
    record.filePath = filePath;
    record.docType = docType;
    record.expiryDate = expiryDate;
    return record;
}

const RecordFields<DueDocument>& DueDocument::fields()
{
    using F = RecordFields<DueDocument>;
    static const F table(
        QStringLiteral("documents"),
        {
            F::id(),
            F::optionalInteger("employeeId", &DueDocument::employeeId),
            F::text("title", &DueDocument::title),
            F::text("filePath", &DueDocument::filePath),
            F::text("docType", &DueDocument::docType, DocumentRecord::kUnknownType),
            F::optionalTimeStamp("expiryDate", &DueDocument::expiryDate),
        });
    return table;
}

DueDocument DueDocument::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap DueDocument::toMap() const
{
    return fields().write(*this);
}
