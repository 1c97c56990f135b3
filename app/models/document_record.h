#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One archived PDF document (table `documents`), usually a personal document of a worker.
// The trash columns of the table are not fields: only the trash queries touch them, so an
// update from a record never moves a document into or out of the trash.
class DocumentRecord {
public:
    // The type of a document whose kind was not recognised.
    static inline const QString kUnknownType = QStringLiteral("Belirsiz");

    DocumentRecord() = default;
    DocumentRecord(QString title, QString filePath, QString docType, QString sourceFile,
                   QString textContent, int pageCount = 1,
                   std::optional<qint64> documentDate = std::nullopt,
                   std::optional<qint64> expiryDate = std::nullopt,
                   std::optional<qint64> employeeId = std::nullopt);

    std::optional<qint64> id;
    // Absent while the document is in the inbox, not yet given to a person.
    std::optional<qint64> employeeId;
    QString title;
    QString filePath;
    QString docType = kUnknownType;
    QString sourceFile;
    int pageCount = 1;
    QString textContent;
    std::optional<qint64> documentDate;
    std::optional<qint64> expiryDate;
    // Shared by every version of one document; absent for a document without versions.
    std::optional<QString> groupId;
    int version = 1;
    qint64 createdAt = 0;

    // The title as a card shows it: "Belge" for a document without one.
    QString shownTitle() const;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<DocumentRecord>& fields();
    static DocumentRecord fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const DocumentRecord& other) const = default;
};
