/*
 * Hides a list's scroll bars and fixes a box's height by its rows: 3 rows of 40 plus border 2 give
 * 122.
 */
#include "widgets/rows_tall_list.h"

#include <QAbstractScrollArea>

#include <algorithm>

void scrollsWithPage(QAbstractScrollArea* list)
{
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void fitToRows(QWidget* box, int rows, int rowHeight, int border)
{
    box->setFixedHeight(std::max(0, rows * rowHeight + border));
}
