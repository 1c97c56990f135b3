#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "models/employee.h"

class AppState;
class LinkChoice;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The form pieces the purchasing editors and dialogs share: a labelled field or choice, the
// message under a field, a date card with its clear button, and the suppliers offered.
namespace PurchasingForm {

QLineEdit* addLine(QBoxLayout* column, QWidget* parent, const QString& label, const char* name);
LinkChoice* addChoice(QBoxLayout* column, QWidget* parent, const QString& label, const char* name);
// Two lines high, sentences as typed.
QPlainTextEdit* addNote(QBoxLayout* column, QWidget* parent, const QString& label,
                        const char* name);
// A hidden message in the error colour.
QLabel* addError(QBoxLayout* column, QWidget* parent, const char* name);
// Shows `message` under its field; an empty one hides it.
void showError(QLabel* label, const QString& message);
QPushButton* addCard(QBoxLayout* row, QWidget* parent, const QString& icon, const char* name);
QToolButton* addClearButton(QBoxLayout* row, QWidget* parent, const char* name);

// A day from 1 January 2015 to 1 January 2100, starting at `initial`.
std::optional<QDate> pickDay(QWidget* parent, const QDate& initial);

// The persons whose role is "tedarikci" (subcontractor firms among them), by full name in
// character order.
QList<Employee> suppliers(const AppState& state);

}  // namespace PurchasingForm
