/*
 * Lays out a dialog's card as a sheet: a column under a small grey bar, inside a rectangle that
 * fittedSheetRect derives from the given area; fitContent applies it for the dialog's current
 * size.
 */
#include "screens/dashboard/dashboard_sheet.h"

#include <QFrame>
#include <QVBoxLayout>

#include "theme/cut_corner_card.h"

DashboardSheet::DashboardSheet(QWidget* context) : BarrierDialog(context)
{
    m_column = new QVBoxLayout(card());
    m_column->setContentsMargins(20, 12, 20, 20);
    m_column->setSpacing(12);
    auto* handle = new QFrame(this);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: #BDBDBD; border-radius: 2px;"));
    m_column->addWidget(handle, 0, Qt::AlignHCenter);
}

QRect DashboardSheet::cardRect(const QSize& area) const
{
    return fittedSheetRect(area);
}

void DashboardSheet::fitContent()
{
    card()->setGeometry(cardRect(size()));
}
