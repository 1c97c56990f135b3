#pragma once

#include <QMargins>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// A column laid over the whole of `widget`, without margins, its items `spacing` apart (the
// style's room when negative): a part of a page shown or hidden as one, or a page that only
// holds its content.
QVBoxLayout* edgeColumn(QWidget* widget, int spacing = -1);
// The same as a row.
QHBoxLayout* edgeRow(QWidget* widget, int spacing = -1);
// A column over `widget` inset by `margins`, its items `spacing` apart (the style's room when
// negative): a card's or a panel's content.
QVBoxLayout* paddedColumn(QWidget* widget, const QMargins& margins, int spacing = -1);
// The same as a row.
QHBoxLayout* paddedRow(QWidget* widget, const QMargins& margins, int spacing = -1);
