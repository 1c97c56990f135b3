#pragma once

#include "widgets/card_list_model.h"

class CardListView;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QSize;
class QString;
class QVBoxLayout;
class QWidget;

// Layout pieces of the account page's sheets and dialogs; the recurring rule's dialog takes
// its day buttons from here too.

// Where a sheet puts its parts: the column under the drag handle, and the head's row in it
// with the title, where the sheet may add its buttons.
struct SheetParts {
    QVBoxLayout* column;
    QHBoxLayout* head;
};
// Makes `sheet` a modal sheet named `name` and `size` large that goes when closed: a drag
// handle on top, then the head with `title` in bold, a fifth larger; the content goes below.
SheetParts startSheet(QDialog* sheet, const QString& name, const QString& title, const QSize& size);
// A flat button with a calendar icon that shows a chosen day, named `name`.
QPushButton* dayButton(QWidget* owner, const QString& name);
// A list of `count` cards added to `column`, named `name`; the cards' keys are their row
// numbers.
CardListView* addCardList(QVBoxLayout* column, QDialog* owner, const QString& name, qsizetype count,
                          CardListModel::Describe describe, CardListModel::Trailing trailing);
