#pragma once

#include <QList>

#include "engine/cash_category_summary.h"
#include "widgets/cut_corner_dialog.h"

class QStandardItemModel;

// "Gider Dağılımı (Kategori)": one row per expense category, its sum and a bar filled to its
// share of the largest; "Henüz gider yok." when the book has no expenses.
class CategorySummarySheet : public CutCornerDialog {
    Q_OBJECT
public:
    enum Role { AmountTextRole = Qt::UserRole + 1, ShareRole };

    CategorySummarySheet(const QList<CashCategorySummary::Group>& groups,
                         QWidget* parent = nullptr);

    QStandardItemModel* model() const { return m_model; }

private:
    QStandardItemModel* m_model;
};
