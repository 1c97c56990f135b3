#pragma once

class QWidget;

// Puts `page` on the page stack that holds `from`, or shows it as a window of its own (deleted
// on close) when there is none.
void showPage(QWidget* from, QWidget* page);
