/*
 * Carries a document row without its page text. The column list for the SELECT and the map for
 * writing both come from the full record's field table with the text column taken out, and
 * conversions go through the private base class.
 */
#include "models/document_summary.h"

#include <QStringList>

namespace {

const QString kText = QStringLiteral("textContent");

}  // namespace

const QString& DocumentSummary::columns()
{
    // Taken from the record's field table, so a field added there is read here too.
    static const QString list = [] {
        QStringList names;
        for (const QString& name : DocumentRecord::fields().names()) {
            if (name != kText) {
                // Gives a list such as "employeeId", "title", "filePath", with the quotes
                // included.
                names.append(QLatin1Char('"') + name + QLatin1Char('"'));
            }
        }
        return names.join(QStringLiteral(", "));
    }();
    return list;
}

DocumentSummary DocumentSummary::fromMap(const MapReader& map)
{
    DocumentSummary summary;
    static_cast<DocumentRecord&>(summary) = DocumentRecord::fromMap(map);
    return summary;
}

DocumentSummary DocumentSummary::of(DocumentRecord record)
{
    // The record was taken by value, so the caller's own copy keeps its text.
    record.textContent.clear();
    DocumentSummary summary;
    static_cast<DocumentRecord&>(summary) = std::move(record);
    return summary;
}

DocumentRecord DocumentSummary::withoutText() const
{
    return static_cast<const DocumentRecord&>(*this);
}

RecordMap DocumentSummary::toMap() const
{
    RecordMap map = DocumentRecord::toMap();
    map.remove(kText);
    return map;
}
