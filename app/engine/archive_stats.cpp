/*
 * Reduces the archive's facts to the figures and bars of the statistics page. summarize() makes
 * one pass over the documents for expiry, one over the creation times for the month bars and, when
 * types are tracked, one over the compliance rows for missing documents. largestFirst() orders
 * both the type bars and the missing bars, while the month bars stay in calendar order.
 */
#include "engine/archive_stats.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>

#include "utils/percent.h"
#include "utils/turkish_format.h"

QString ArchiveStats::readableText() const
{
    // An empty archive has no share to compute, so it leaves before the percentage is formed.
    if (documents == 0) {
        return QStringLiteral("-");
    }
    // Joined, not filled in turn: a later arg() would read the "%" of the percentage as its
    // own place holder.
    return Percent::text(CountShare{readable, documents}) + QStringLiteral(" (") +
           TurkishFormat::formatCount(readable) + QStringLiteral(" / ") +
           TurkishFormat::formatCount(documents) + QLatin1Char(')');
}

QList<qint64> ArchiveStats::monthBounds(qint64 nowMs)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    // Counting from the 1st keeps addMonths() from shortening the day, as it would going from 31
    // March to February.
    const QDate current(today.year(), today.month(), 1);
    QList<qint64> bounds;
    // k runs from 5 down to -1. In March this yields the starts of October, November, December,
    // January, February, March and, as the closing bound, April.
    for (int k = kMonths - 1; k >= -1; --k) {
        bounds.append(current.addMonths(-k).startOfDay().toMSecsSinceEpoch());
    }
    return bounds;
}

QList<ArchiveStats::Bar> ArchiveStats::largestFirst(const QList<QPair<QString, int>>& counts)
{
    QList<Bar> bars;
    bars.reserve(counts.size());
    for (const auto& [label, count] : counts) {
        bars.append({label, count});
    }
    std::stable_sort(bars.begin(), bars.end(),
                     [](const Bar& a, const Bar& b) { return a.count > b.count; });
    return bars;
}

ArchiveStats ArchiveStats::summarize(const Input& input, qint64 nowMs)
{
    ArchiveStats stats;
    stats.documents = int(input.documents.size());
    stats.persons = int(input.persons.size());
    stats.types = int(input.typeCounts.size());
    stats.waiting = input.waiting;
    stats.readable = input.readable;

    // A document expiring exactly now is still "soon", not expired.
    const qint64 soonLimit = nowMs + ComplianceEngine::kWarningMs;
    for (const ComplianceEngine::DocumentFacts& document : input.documents) {
        if (!document.expiryDate) {
            continue;
        }
        // Expired and soon exclude each other, and a document expiring exactly at soonLimit counts
        // as neither.
        if (*document.expiryDate < nowMs) {
            ++stats.expired;
        } else if (*document.expiryDate < soonLimit) {
            ++stats.expiringSoon;
        }
    }

    // Cut after sorting, so the smallest types fall off the chart while `types` still counts them.
    stats.typeBars = largestFirst(input.typeCounts).mid(0, kTypeBars);

    // Months by the local calendar, compared as moments so no document needs a local date.
    const QList<qint64> bounds = monthBounds(nowMs);
    QList<int> perMonth(kMonths, 0);
    for (const qint64 created : input.createdAt) {
        // upper_bound finds the first bound later than the creation time, so the month is the one
        // before it. A document created exactly at bounds[2] gets 3 - 1 = 2. One older than the
        // first bound gets -1 and one from after the current month gets 6; both are left out.
        const auto after = std::upper_bound(bounds.begin(), bounds.end(), created);
        const qsizetype month = (after - bounds.begin()) - 1;
        if (month >= 0 && month < kMonths) {
            ++perMonth[month];
        }
    }
    const QLocale& turkish = TurkishFormat::locale();
    for (int i = 0; i < kMonths; ++i) {
        const QDate first = QDateTime::fromMSecsSinceEpoch(bounds.at(i)).date();
        stats.monthBars.append({turkish.toString(first, QStringLiteral("MMM")), perMonth.at(i)});
    }

    const QStringList& tracked = input.tracked;
    stats.tracking = !tracked.isEmpty();
    if (stats.tracking) {
        QHash<QString, int> missing;
        for (const ComplianceRow& row :
             ComplianceEngine::computeFromFacts(input.persons, input.documents, tracked, nowMs)) {
            for (const TypeStatus& status : row.statuses) {
                if (status.status == DocStatus::missing) {
                    ++missing[status.typeName];
                }
            }
        }
        // In catalogue order first, so equal counts keep it.
        QList<QPair<QString, int>> counts;
        for (const QString& name : tracked) {
            // A name without missing documents reads as 0 and gets no bar. Removing a counted name
            // keeps a type listed twice in `tracked` from getting a second bar.
            if (const int n = missing.value(name); n > 0) {
                counts.append({name, n});
                missing.remove(name);
            }
        }
        stats.missingBars = largestFirst(counts);
    }
    return stats;
}
