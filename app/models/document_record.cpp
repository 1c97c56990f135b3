/*
 * Builds archive document records and maps them to and from table rows. One field table pairs each
 * column name with a member, and both directions of the mapping run through it, so a new column is
 * added in that one place. A record built from values is stamped with the current time, while a
 * default-constructed one keeps a creation time of 0.
 */
#include "models/document_record.h"

#include "utils/clock.h"

// The id, groupId and version are not parameters: a new record starts without an id or group and
// at version 1.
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

const RecordFields<DocumentRecord>& DocumentRecord::fields()
{
    using F = RecordFields<DocumentRecord>;
    // Built once, on the first call, and shared by all later ones. The third arguments, such as
    // kUnknownType and 1, repeat the members' initial values in the header, so keep the two in
    // step.
    static const F table(QStringLiteral("documents"),
                         {
                             F::id(),
                             F::optionalInteger("employeeId", &DocumentRecord::employeeId),
                             F::text("title", &DocumentRecord::title),
                             F::text("filePath", &DocumentRecord::filePath),
                             F::text("docType", &DocumentRecord::docType, kUnknownType),
                             F::text("sourceFile", &DocumentRecord::sourceFile),
                             F::integer("pageCount", &DocumentRecord::pageCount, 1),
                             F::text("textContent", &DocumentRecord::textContent),
                             F::optionalTimeStamp("documentDate", &DocumentRecord::documentDate),
                             F::optionalTimeStamp("expiryDate", &DocumentRecord::expiryDate),
                             F::optionalText("groupId", &DocumentRecord::groupId),
                             F::integer("version", &DocumentRecord::version, 1),
                             F::timeStamp("createdAt", &DocumentRecord::createdAt),
                         });
    return table;
}

DocumentRecord DocumentRecord::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap DocumentRecord::toMap() const
{
    return fields().write(*this);
}

// Only a truly empty title is replaced; one made of spaces is returned as it is.
QString DocumentRecord::shownTitle() const
{
    return title.isEmpty() ? QStringLiteral("Belge") : title;
}
