/*
 * Reads and writes a document row without its page text, by taking the record's own column map and
 * leaving `textContent` out, both when selecting and when saving.
 */
#include "db/document_summary.h"

#include <QStringList>

namespace {

const QString kText = QStringLiteral("textContent");

}  // namespace

const QString& DocumentSummary::columns()
{
    // Taken from the record's own map, so a field added there is read here too.
    static const QString list = [] {
        // An empty record is enough, provided toMap names a column even when its field holds no
        // value.
        const RecordMap map = DocumentRecord().toMap();
        QStringList names;
        for (const auto& entry : map.entries()) {
            if (entry.first != kText) {
                names.append(QLatin1Char('"') + entry.first + QLatin1Char('"'));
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

RecordMap DocumentSummary::toMap() const
{
    RecordMap map = DocumentRecord::toMap();
    map.remove(kText);
    return map;
}
