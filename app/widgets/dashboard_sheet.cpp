/*
 * Fills the dialog's card with a padded column under a drag handle; fitContent() places the card
 * anew by cardRect() at the dialog's present size, after the content changed.
 */
#include "widgets/dashboard_sheet.h"

#include <QVBoxLayout>

#include "theme/cut_corner_card.h"
#include "theme/material_shades.h"
#include "widgets/edge_layout.h"
#include "widgets/rounded_panel.h"

DashboardSheet::DashboardSheet(QWidget* context) : BarrierDialog(context)
{
    m_column = paddedColumn(card(), {20, 12, 20, 20}, 12);
    addDragHandle(m_column, this, 40, Shade::grey400);
}

QRect DashboardSheet::cardRect(const QSize& area) const
{
    return fittedSheetRect(area);
}

void DashboardSheet::fitContent()
{
    card()->setGeometry(cardRect(size()));
}
