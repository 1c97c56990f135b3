#include "models/document_record.h"

#include "utils/clock.h"

DocumentRecord::DocumentRecord(QString title_, QString filePath_, QString docType_,
                               QString sourceFile_, QString textContent_, int pageCount_,
                               std::optional<qint64> documentDate_,
                               std::optional<qint64> expiryDate_, std::optional<qint64> employeeId_)
    : employeeId(employeeId_),
      title(std::move(title_)),
      filePath(std::move(filePath_)),
      docType(std::move(docType_)),
      sourceFile(std::move(sourceFile_)),
      pageCount(pageCount_),
      textContent(std::move(textContent_)),
      documentDate(documentDate_),
      expiryDate(expiryDate_),
      createdAt(Clock::nowMs())
{}

DocumentRecord DocumentRecord::fromMap(const MapReader& map)
{
    DocumentRecord d;
    d.id = map.optInt("id");
    d.employeeId = map.optInt("employeeId");
    d.title = map.text("title");
    d.filePath = map.text("filePath");
    d.docType = map.text("docType", kUnknownType);
    d.sourceFile = map.text("sourceFile");
    d.pageCount = static_cast<int>(map.integer("pageCount", 1));
    d.textContent = map.text("textContent");
    d.documentDate = map.optInt("documentDate");
    d.expiryDate = map.optInt("expiryDate");
    d.groupId = map.optText("groupId");
    d.version = static_cast<int>(map.integer("version", 1));
    d.createdAt = map.integer("createdAt");
    return d;
}

RecordMap DocumentRecord::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putText(QStringLiteral("title"), title);
    m.putText(QStringLiteral("filePath"), filePath);
    m.putText(QStringLiteral("docType"), docType);
    m.putText(QStringLiteral("sourceFile"), sourceFile);
    m.putInt(QStringLiteral("pageCount"), qint64(pageCount));
    m.putText(QStringLiteral("textContent"), textContent);
    m.putInt(QStringLiteral("documentDate"), documentDate);
    m.putInt(QStringLiteral("expiryDate"), expiryDate);
    m.putText(QStringLiteral("groupId"), groupId);
    m.putInt(QStringLiteral("version"), qint64(version));
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
