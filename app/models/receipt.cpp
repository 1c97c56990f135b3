#include "models/receipt.h"

#include "utils/clock.h"

Receipt::Receipt(qint64 bookId_, QString photoPath_)
    : bookId(bookId_), photoPath(std::move(photoPath_)), capturedAt(Clock::nowMs())
{}

Receipt Receipt::fromMap(const MapReader& map)
{
    Receipt r;
    r.id = map.optInt("id");
    r.bookId = map.integer("bookId");
    r.photoPath = map.text("photoPath");
    r.capturedAt = map.integer("capturedAt");
    r.note = map.text("note");
    return r;
}

RecordMap Receipt::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("bookId"), bookId);
    m.putText(QStringLiteral("photoPath"), photoPath);
    m.putInt(QStringLiteral("capturedAt"), capturedAt);
    m.putText(QStringLiteral("note"), note);
    return m;
}
