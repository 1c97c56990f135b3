#include "widgets/chip_scroll_row.h"

#include <QHBoxLayout>

ChipScrollRow::ChipScrollRow(int height, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(height);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    auto* chips = new QWidget;
    m_row = new QHBoxLayout(chips);
    m_row->setContentsMargins(0, 0, 0, 0);
    setWidget(chips);
}

void ChipScrollRow::finish()
{
    m_row->addStretch();
}
