#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>

#include "models/taseron_calisani.h"
#include "widgets/worker_figure_model.h"
#include "widgets/worker_figure_proxy.h"

// The subcontractor firms (suppliers marked as subcontractors) with their crews; the figure is
// the crew size. A firm whose crew is not read yet has none.
class TaseronListModel : public WorkerFigureModel {
    Q_OBJECT
public:
    // The firms' brown, for the helmet badge.
    static inline const QColor kBrown{0x99, 0x3C, 0x1D};

    explicit TaseronListModel(QObject* parent = nullptr) : WorkerFigureModel(parent) {}

    void setCrews(QHash<qint64, QList<TaseronCalisani>> crews);

    QList<TaseronCalisani> crewOf(qint64 firmId) const;
    int crewCountOf(qint64 firmId) const;
    int missingOf(qint64 firmId) const;
    int figureOf(qint64 firmId) const override { return crewCountOf(firmId); }

    // "3 çalışan"; the badge "1 evrak eksik".
    static QString crewText(int count);
    static QString missingText(int missing);

    // The helmet badge in brown and the missing papers as a label, besides the shared roles.
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool listed(const Employee& person) const override;
    QString subtitleOf(qint64 firmId) const override;
    QString trailingOf(qint64 firmId) const override;
    QColor trailingColorOf(qint64 firmId) const override;

private:
    QHash<qint64, QList<TaseronCalisani>> m_crews;
    QHash<qint64, int> m_missing;
};

// The firms by name in the Turkish alphabet's order, or by crew size, largest first.
class TaseronListProxy : public WorkerFigureProxy {
    Q_OBJECT
public:
    // The menu's order: by name first.
    static constexpr int byFirmName = 0;
    static constexpr int byCrew = 1;
    static const QStringList& sortLabels();

    explicit TaseronListProxy(TaseronListModel* source, QObject* parent = nullptr)
        : WorkerFigureProxy(source, parent), m_crews(source)
    {}

protected:
    int compare(const Employee& a, const Employee& b) const override;

private:
    TaseronListModel* m_crews;
};
