#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include "operations/zimmet_operations.h"
#include "widgets/worker_figure_model.h"
#include "widgets/worker_figure_proxy.h"

// The workers of the assignment list with the items each holds; the figure is how many items a
// worker holds. A worker whose items are not read yet holds none.
class ZimmetListModel : public WorkerFigureModel {
    Q_OBJECT
public:
    explicit ZimmetListModel(QObject* parent = nullptr) : WorkerFigureModel(parent) {}

    // What a read gave, in the order of the workers it was read for.
    void setItems(ZimmetOperations::ByWorker byWorker);

    QList<ZimmetKaydi> itemsOf(qint64 personId) const;
    int activeCountOf(qint64 personId) const;
    bool hasLost(qint64 personId) const;
    // True once any worker read holds any item, whatever its status.
    bool hasAnyItem() const;
    const ZimmetOperations::ByWorker& loaded() const { return m_loaded; }
    int figureOf(qint64 personId) const override { return activeCountOf(personId); }

    // The CSV rows of every loaded item: each worker in the read's order, each item in its
    // stored order; the name of a person no longer among `persons` reads "Bilinmeyen".
    static QList<QStringList> csvRows(const ZimmetOperations::ByWorker& loaded,
                                      const QList<Employee>& persons);
    static const QStringList& csvHeaders();

    // The red mark of a worker with a lost item, besides the shared roles.
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QString subtitleOf(qint64 personId) const override;
    QString trailingOf(qint64) const override { return {}; }
    QColor trailingColorOf(qint64 personId) const override;

private:
    struct Counts {
        int active = 0;
        int lost = 0;
    };

    ZimmetOperations::ByWorker m_loaded;
    QHash<qint64, int> m_rowOf;
    QHash<qint64, Counts> m_counts;
};

// The shown rows: "tumu", "zimmetli" (an item held) or "kayip" (an item lost), ordered by the
// items held, most first (equal counts by name), or by name.
class ZimmetListProxy : public WorkerFigureProxy {
    Q_OBJECT
public:
    static constexpr int byActive = byFigure;
    static const QStringList& sortLabels();
    static const QList<WorkerFigureChip>& chips();

    explicit ZimmetListProxy(ZimmetListModel* source, QObject* parent = nullptr)
        : WorkerFigureProxy(source, chips(), parent, Lead::most), m_items(source)
    {}

protected:
    // "kayip" asks for a lost item, which the figure does not tell.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ZimmetListModel* m_items;
};
