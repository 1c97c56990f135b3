#pragma once

#include "models/document_record.h"
#include "widgets/row_list_model.h"

// One person's documents on a time line, the oldest first, one row each: the date, whether the
// rail runs up to the row above and down to the row below, and the compact card's lines.
class TimelineModel : public RowListModel<DocumentRecord> {
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, DateRole, LineAboveRole, LineBelowRole };

    explicit TimelineModel(QObject* parent = nullptr);

    // Sorts a copy of the list by document date, else creation time, oldest first.
    void setDocuments(QList<DocumentRecord> documents);

    // The time a document stands at: its document date, else its creation time.
    static qint64 placedAt(const DocumentRecord& document);
    // The type, or for "Belirsiz" the title ("Belge" when that is empty).
    static QString cardTitle(const DocumentRecord& document);
};
