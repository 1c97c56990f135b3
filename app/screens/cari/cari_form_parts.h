#pragma once

class QDialog;
class QLabel;
class QVBoxLayout;

// Layout pieces of the account page's sheets and dialogs.

// The column of a sheet: a drag handle on top, the content below.
QVBoxLayout* sheetColumn(QDialog* sheet);
// The dialog's title in bold, a quarter larger, added to `column`.
QLabel* addDialogHeading(QVBoxLayout* column, QDialog* dialog);
