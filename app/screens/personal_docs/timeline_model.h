#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>

#include "models/document_record.h"

// One person's documents on a time line, the oldest first, one row each: the date, whether the
// rail runs up to the row above and down to the row below, and the compact card's lines.
class TimelineModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, DateRole, LineAboveRole, LineBelowRole };

    explicit TimelineModel(QObject* parent = nullptr);

    // Sorts a copy of the list by document date, else creation time, oldest first.
    void setDocuments(QList<DocumentRecord> documents);
    const QList<DocumentRecord>& documents() const { return m_documents; }

    // The time a document stands at: its document date, else its creation time.
    static qint64 placedAt(const DocumentRecord& document);
    // The type, or for "Belirsiz" the title ("Belge" when that is empty).
    static QString cardTitle(const DocumentRecord& document);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<DocumentRecord> m_documents;
};
