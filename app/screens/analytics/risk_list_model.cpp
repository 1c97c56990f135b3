/*
 * Turns a flat list of risk items into list rows: one summary, then for each category that has
 * items a heading followed by those items. setItems stores the new list before it builds the rows,
 * since item rows hold pointers into m_items, and setRows then publishes them. The role getters
 * handed to the base read title, reason and severity through those pointers, while the critical
 * total is kept once in m_critical and read through the captured this.
 */
#include "screens/analytics/risk_list_model.h"

#include <QColor>

#include <array>
#include <utility>

#include "theme/material_shades.h"
#include "utils/free_aside.h"
#include "utils/turkish_format.h"

RiskListModel::RiskListModel(QObject* parent)
    : RowListModel(
          {{KindRole, [](const RiskRow& r) { return int(r.kind); }},
           {CategoryRole, [](const RiskRow& r) { return int(r.category); }},
           {CountRole, [](const RiskRow& r) { return r.count; }},
           {CriticalRole, [this](const RiskRow&) { return m_critical; }},
           {Qt::DisplayRole,
            [](const RiskRow& r) -> QVariant {
                switch (r.kind) {
                case Kind::summary:
                    return QString(TurkishFormat::formatCount(r.count) +
                                   QStringLiteral(" riskli kayıt"));
                case Kind::heading:
                    return RiskCenterService::categoryLabel(r.category);
                case Kind::item:
                    break;
                }
                // Reached by item rows alone; the summary and headings have returned by now, and
                // their item pointer is null.
                return r.item->title;
            }},
           {ReasonRole,
            [this](const RiskRow& r) -> QVariant {
                if (r.item) {
                    return r.item->reason;
                }
                if (r.kind == Kind::heading) {
                    return QStringLiteral("(%1)").arg(r.count);
                }
                // What is left here is the summary, whose line stays empty when nothing is
                // critical.
                return m_critical > 0 ? QVariant(QString::number(m_critical) +
                                                 QStringLiteral(" tanesi kritik"))
                                      : QVariant();
            }},
           {SeverityRole,
            [](const RiskRow& r) { return r.item ? QVariant(int(r.item->severity)) : QVariant(); }},
           {Qt::ToolTipRole,
            [](const RiskRow& r) {
                return r.item ? QVariant(r.item->title + QLatin1Char('\n') + r.item->reason)
                              : QVariant();
            }}},
          parent)
{}

QColor RiskListModel::severityColor(RiskSeverity severity)
{
    return severity == RiskSeverity::critical ? Shade::red700 : Shade::orange800;
}

void RiskListModel::setItems(const QList<RiskItem>& items)
{
    m_critical = 0;
    // The rows of the old list point into it: it goes once they are replaced, off the
    // window's thread.
    QList<RiskItem> former = std::exchange(m_items, items);
    std::array<QList<int>, kRiskCategoryCount> byCategory;
    for (int i = 0; i < items.size(); ++i) {
        // The category's enum value is the array index, so the values must run from 0 to
        // kRiskCategoryCount - 1. Positions are appended in ascending order, which keeps list
        // order within a category.
        byCategory[std::size_t(items[i].category)].append(i);
        m_critical += items[i].severity == RiskSeverity::critical ? 1 : 0;
    }
    QList<RiskRow> rows;
    if (!items.isEmpty()) {
        // The category is only a filler on the summary row. An empty list gets no summary, so the
        // model ends up without rows.
        rows.append({Kind::summary, RiskCategory::belge, int(items.size())});
    }
    for (int c = 0; c < kRiskCategoryCount; ++c) {
        const QList<int>& places = byCategory[std::size_t(c)];
        if (places.isEmpty()) {
            continue;
        }
        rows.append({Kind::heading, RiskCategory(c), int(places.size())});
        for (const int place : places) {
            // With items in categories 0, 1, 0 the rows are summary (3), heading 0 (2), items 0
            // and 2, heading 1 (1), item 1.
            rows.append({Kind::item, RiskCategory(c), place, &std::as_const(m_items).at(place)});
        }
    }
    setRows(std::move(rows));
    freeAside(std::move(former));
}

const RiskItem* RiskListModel::itemAt(int row) const
{
    // The range is tested first, so a row of -1 yields null instead of reaching at().
    return row < 0 || row >= rows().size() ? nullptr : at(row).item;
}
