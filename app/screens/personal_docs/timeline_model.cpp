/*
 * Keeps a person's documents in time order and answers the delegate's roles from them. placedAt
 * decides both the sorting and the date shown, so the two cannot disagree. With a single document
 * the row is first and last at once, so neither rail line is drawn.
 */
#include "screens/personal_docs/timeline_model.h"

#include <QDateTime>

#include <algorithm>

#include "utils/turkish_format.h"

namespace {

// The milliseconds are turned into local time, so the day shown follows this machine's time zone.
QString dateText(const DocumentRecord& document)
{
    return TurkishFormat::formatShortDate(
        QDateTime::fromMSecsSinceEpoch(TimelineModel::placedAt(document)).date());
}

}  // namespace

// A role is given the shown row itself, so the rail's ends are found by where it stands.
TimelineModel::TimelineModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, cardTitle},
           {SubtitleRole,
            [](const DocumentRecord& document) {
                return QStringLiteral("%1 sayfa").arg(document.pageCount);
            }},
           {DateRole, dateText},
           {LineAboveRole,
            [this](const DocumentRecord& document) { return &document != &rows().first(); }},
           {LineBelowRole,
            [this](const DocumentRecord& document) { return &document != &rows().last(); }}},
          parent)
{}

qint64 TimelineModel::placedAt(const DocumentRecord& document)
{
    return document.documentDate.value_or(document.createdAt);
}

QString TimelineModel::cardTitle(const DocumentRecord& document)
{
    if (document.docType != DocumentRecord::kUnknownType) {
        return document.docType;
    }
    return document.shownTitle();
}

void TimelineModel::setDocuments(QList<DocumentRecord> documents)
{
    // The sort is stable: documents placed at the same time keep the order they came in.
    std::stable_sort(
        documents.begin(), documents.end(),
        [](const DocumentRecord& a, const DocumentRecord& b) { return placedAt(a) < placedAt(b); });
    setRows(std::move(documents));
}
