/*
 * Builds receipts and converts them to and from column maps through one static field table, which
 * both directions share.
 */
#include "models/receipt.h"

#include "utils/clock.h"

// The capture time is the moment of construction, not a date taken from the photo; `note` starts
// empty.
Receipt::Receipt(qint64 bookId_, QString photoPath_)
    : bookId(bookId_), photoPath(std::move(photoPath_)), capturedAt(Clock::nowMs())
{}

const RecordFields<Receipt>& Receipt::fields()
{
    using F = RecordFields<Receipt>;
    // `bookId` is a plain integer here, so a map without it reads as 0 instead of failing.
    static const F table(QStringLiteral("receipts"),
                         {
                             F::id(),
                             F::integer("bookId", &Receipt::bookId),
                             F::text("photoPath", &Receipt::photoPath),
                             F::timeStamp("capturedAt", &Receipt::capturedAt),
                             F::text("note", &Receipt::note),
                         });
    return table;
}

Receipt Receipt::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Receipt::toMap() const
{
    return fields().write(*this);
}
