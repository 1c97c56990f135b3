#include "models/due_document.h"

DueDocument DueDocument::of(const DocumentRecord& record)
{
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
