#pragma once

class QDialog;
class QVBoxLayout;

// The column of a sheet of the account page: a drag handle on top, the content below.
QVBoxLayout* sheetColumn(QDialog* sheet);
