#include "screens/performance/performance_list_model.h"

#include "screens/persons/worker_rows.h"

void PerformanceListModel::setLatest(QHash<qint64, std::optional<PerformanceReview>> latest)
{
    beginFiguresChange();
    m_latest = std::move(latest);
    endFiguresChange();
}

std::optional<PerformanceReview> PerformanceListModel::latestOf(qint64 personId) const
{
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

const QStringList& PerformanceListProxy::filterKeys()
{
    static const QStringList keys{QStringLiteral("tumu"), QStringLiteral("degerlendirilmemis"),
                                  QStringLiteral("dusuk")};
    return keys;
}

QString PerformanceListProxy::filterLabel(const QString& key)
{
    if (key == QLatin1String("degerlendirilmemis")) {
        return QStringLiteral("Değerlendirilmemiş");
    }
    if (key == QLatin1String("dusuk")) {
        return QStringLiteral("Düşük puan (≤2)");
    }
    return QStringLiteral("Tümü");
}

bool PerformanceListProxy::accepts(const QString& key, int score) const
{
    if (key == QLatin1String("degerlendirilmemis")) {
        return score < 0;
    }
    if (key == QLatin1String("dusuk")) {
        return score >= 0 && score < 3;
    }
    return true;
}
