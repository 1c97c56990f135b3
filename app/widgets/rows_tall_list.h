#pragma once

class QAbstractScrollArea;
class QWidget;

// A list inside a page that scrolls: the page scrolls, not the list, so the list shows no scroll
// bars of its own and is made as tall as its rows.
void scrollsWithPage(QAbstractScrollArea* list);

// Fixes `box` (the list, or the stack that holds it) at `rows` rows of `rowHeight` each plus
// `border`, never below 0.
void fitToRows(QWidget* box, int rows, int rowHeight, int border = 0);
