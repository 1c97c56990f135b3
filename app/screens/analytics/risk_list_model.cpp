#include "screens/analytics/risk_list_model.h"

#include <QColor>

#include <array>

#include "theme/material_shades.h"
#include "utils/turkish_format.h"

RiskListModel::RiskListModel(QObject* parent) : QAbstractListModel(parent) {}

QColor RiskListModel::severityColor(RiskSeverity severity)
{
    return severity == RiskSeverity::critical ? Shade::red700 : Shade::orange800;
}

void RiskListModel::setItems(QList<RiskItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    m_rows.clear();
    m_critical = 0;
    std::array<QList<int>, kRiskCategoryCount> byCategory;
    for (int i = 0; i < m_items.size(); ++i) {
        byCategory[std::size_t(m_items[i].category)].append(i);
        m_critical += m_items[i].severity == RiskSeverity::critical ? 1 : 0;
    }
    if (!m_items.isEmpty()) {
        m_rows.append({Kind::summary});
    }
    for (int c = 0; c < kRiskCategoryCount; ++c) {
        const QList<int>& places = byCategory[std::size_t(c)];
        if (places.isEmpty()) {
            continue;
        }
        m_rows.append({Kind::heading, RiskCategory(c), int(places.size())});
        for (const int place : places) {
            m_rows.append({Kind::item, RiskCategory(c), place});
        }
    }
    endResetModel();
}

const RiskItem* RiskListModel::itemAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].kind != Kind::item) {
        return nullptr;
    }
    return &m_items[m_rows[row].value];
}

int RiskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RiskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows[index.row()];
    switch (role) {
    case KindRole:
        return int(row.kind);
    case CategoryRole:
        return int(row.category);
    case CountRole:
        return row.kind == Kind::summary ? int(m_items.size()) : row.value;
    case CriticalRole:
        return m_critical;
    default:
        break;
    }
    switch (row.kind) {
    case Kind::summary:
        if (role == Qt::DisplayRole) {
            return QString(TurkishFormat::formatCount(m_items.size()) +
                           QStringLiteral(" riskli kayıt"));
        }
        if (role == ReasonRole && m_critical > 0) {
            return QString(QString::number(m_critical) + QStringLiteral(" tanesi kritik"));
        }
        return {};
    case Kind::heading:
        if (role == Qt::DisplayRole) {
            return RiskCenterService::categoryLabel(row.category);
        }
        if (role == ReasonRole) {
            return QStringLiteral("(%1)").arg(row.value);
        }
        return {};
    case Kind::item: {
        const RiskItem& item = m_items[row.value];
        if (role == Qt::DisplayRole) {
            return item.title;
        }
        if (role == ReasonRole) {
            return item.reason;
        }
        if (role == SeverityRole) {
            return int(item.severity);
        }
        if (role == Qt::ToolTipRole) {
            return QString(item.title + QLatin1Char('\n') + item.reason);
        }
        return {};
    }
    }
    return {};
}
