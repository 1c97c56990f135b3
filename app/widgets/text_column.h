#pragma once

class QBoxLayout;
class QVBoxLayout;

// The column of a card's title over its lines, beside the card's icon: added to `row` where the
// row has got to, taking the room its other items leave, its items `spacing` apart (the style's
// room when negative).
QVBoxLayout* addTextColumn(QBoxLayout* row, int spacing = 2);
