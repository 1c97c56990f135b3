#pragma once

#include <QHash>
#include <QStringList>

#include <optional>

#include "models/performance_review.h"
#include "widgets/worker_figure_model.h"
#include "widgets/worker_figure_proxy.h"

// The workers of the performance list with their latest reviews.
class PerformanceListModel : public WorkerFigureModel {
    Q_OBJECT
public:
    explicit PerformanceListModel(QObject* parent = nullptr) : WorkerFigureModel(parent) {}

    void setLatest(QHash<qint64, std::optional<PerformanceReview>> latest);

    std::optional<PerformanceReview> latestOf(qint64 personId) const;
    // The latest score; -1 without a review.
    int scoreOf(qint64 personId) const;
    int figureOf(qint64 personId) const override { return scoreOf(personId); }

protected:
    QString subtitleOf(qint64 personId) const override;
    QString trailingOf(qint64 personId) const override;
    QColor trailingColorOf(qint64 personId) const override;

private:
    QHash<qint64, std::optional<PerformanceReview>> m_latest;
};

// The shown rows: "tumu", "degerlendirilmemis" (no review) or "dusuk" (latest score below 3),
// ordered by the latest score (no review first) or by name.
class PerformanceListProxy : public WorkerFigureProxy {
    Q_OBJECT
public:
    static constexpr int byScore = byFigure;
    static const QStringList& sortLabels();
    static const QList<WorkerFigureChip>& chips();

    explicit PerformanceListProxy(PerformanceListModel* source, QObject* parent = nullptr)
        : WorkerFigureProxy(source, chips(), parent)
    {}
};
