#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>

#include "services/global_search_service.h"

// The strip of other records the search found; each card in its kind's icon and colour.
class GlobalResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, IconRole, ColorRole };

    using QAbstractListModel::QAbstractListModel;

    void setResults(QList<GlobalSearchResult> results);
    const QList<GlobalSearchResult>& results() const { return m_results; }

    static QString iconOf(GlobalSearchKind kind);
    static QColor colorOf(GlobalSearchKind kind);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<GlobalSearchResult> m_results;
};
