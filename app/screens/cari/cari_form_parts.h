#pragma once

#include "widgets/card_list_model.h"

class CardListView;
class QDialog;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

// Layout pieces of the account page's sheets and dialogs.

// The column of a sheet: a drag handle on top, the content below.
QVBoxLayout* sheetColumn(QDialog* sheet);
// A flat button with a calendar icon that shows a chosen day, named `name`.
QPushButton* dayButton(QWidget* owner, const QString& name);
// A list of `count` cards added to `column`, named `name`; the cards' keys are their row
// numbers.
CardListView* addCardList(QVBoxLayout* column, QDialog* owner, const QString& name, qsizetype count,
                          CardListModel::Describe describe, CardListModel::Trailing trailing);
