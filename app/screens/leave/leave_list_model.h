#pragma once

#include <QHash>
#include <QStringList>

#include <optional>

#include "models/leave_balance.h"
#include "widgets/worker_figure_model.h"
#include "widgets/worker_figure_proxy.h"

// The workers of the leave list with this year's balances. A worker whose balance is not read
// yet shows "Bakiye yok".
class LeaveListModel : public WorkerFigureModel {
    Q_OBJECT
public:
    explicit LeaveListModel(QObject* parent = nullptr) : WorkerFigureModel(parent) {}

    void setBalances(QHash<qint64, LeaveBalance> balances);

    std::optional<LeaveBalance> balanceOf(qint64 personId) const;
    // The remaining days; 0 without a balance.
    int remainingOf(qint64 personId) const;
    int figureOf(qint64 personId) const override { return remainingOf(personId); }

    // "Hakediş: 14 · Kullanılan: 16", or "Bakiye yok".
    static QString subtitle(const std::optional<LeaveBalance>& balance);

protected:
    QString subtitleOf(qint64 personId) const override;
    QString trailingOf(qint64 personId) const override;
    QColor trailingColorOf(qint64 personId) const override;

private:
    QHash<qint64, LeaveBalance> m_balances;
};

// The shown rows: "tumu", "azalan" (fewer than 5 days left) or "negatif", ordered by the
// remaining days or by name.
class LeaveListProxy : public WorkerFigureProxy {
    Q_OBJECT
public:
    static constexpr int byBalance = byFigure;
    static constexpr int kLowFrom = 5;
    static const QStringList& sortLabels();
    static const QList<WorkerFigureChip>& chips();

    explicit LeaveListProxy(LeaveListModel* source, QObject* parent = nullptr)
        : WorkerFigureProxy(source, chips(), parent)
    {}
};
