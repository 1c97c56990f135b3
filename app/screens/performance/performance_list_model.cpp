/*
 * Feeds the performance list with workers' latest reviews and supplies its sort and filter
 * choices. setLatest swaps in the whole hash; the subtitle, stars and colour are then worked out
 * from it on request, by way of latestOf. The score is the figure the filter chips test, with -1
 * standing for no review.
 */
#include "screens/performance/performance_list_model.h"

#include "widgets/worker_rows.h"

void PerformanceListModel::setLatest(QHash<qint64, std::optional<PerformanceReview>> latest)
{
    beginFiguresChange();
    m_latest = std::move(latest);
    endFiguresChange();
}

std::optional<PerformanceReview> PerformanceListModel::latestOf(qint64 personId) const
{
    // A worker missing from the hash gets the same empty optional as one stored without a review.
    return m_latest.value(personId);
}

int PerformanceListModel::scoreOf(qint64 personId) const
{
    const std::optional<PerformanceReview> latest = latestOf(personId);
    return latest ? latest->score : -1;
}

QString PerformanceListModel::subtitleOf(qint64 personId) const
{
    const std::optional<PerformanceReview> latest = latestOf(personId);
    return latest ? latest->periodLabel() : QStringLiteral("Değerlendirilmedi");
}

QString PerformanceListModel::trailingOf(qint64 personId) const
{
    const std::optional<PerformanceReview> latest = latestOf(personId);
    return latest ? WorkerRows::stars(latest->score) : QStringLiteral("—");
}

QColor PerformanceListModel::trailingColorOf(qint64 personId) const
{
    return WorkerRows::scoreColor(scoreOf(personId));
}

const QStringList& PerformanceListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Puana göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)")};
    return labels;
}

const QList<WorkerFigureChip>& PerformanceListProxy::chips()
{
    // The -1 of a worker without a review meets the second chip's test and fails the third's;
    // there 0 to 2 pass and 3 does not.
    static const QList<WorkerFigureChip> chips{
        {QStringLiteral("tumu"), QStringLiteral("Tümü"), {}},
        {QStringLiteral("degerlendirilmemis"), QStringLiteral("Değerlendirilmemiş"),
         [](int score) { return score < 0; }},
        {QStringLiteral("dusuk"), QStringLiteral("Düşük puan (≤2)"),
         [](int score) { return score >= 0 && score < 3; }},
    };
    return chips;
}
