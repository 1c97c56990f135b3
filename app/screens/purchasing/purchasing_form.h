#pragma once

#include <QDate>
#include <QString>

#include <utility>

#include "models/employee.h"
#include "widgets/day_row.h"

class LinkChoice;
class QBoxLayout;
class QLabel;
class QWidget;

// The form pieces the purchasing editors and dialogs share: an optional choice in a box, the
// message under a field, a day as a card, and the suppliers offered.
namespace PurchasingForm {

// An optional choice in a box of its own (the box, then the choice), hidden until there is
// something to offer in it.
std::pair<QWidget*, LinkChoice*> addBoxedOptional(QBoxLayout* column, QWidget* parent,
                                                  const QString& label, const char* name);
// A linked record's number, or its day where it has none.
QString numberOrDay(const QString& number, qint64 dayMs);
// A hidden message in the error colour, shown by FormDialog::showRefusal.
QLabel* addError(QBoxLayout* column, QWidget* parent, const char* name);
// A day as a card, "<label>5 Mar 2026", picked from 1 January 2015 to 1 January 2100; a cross
// beside it, where given, is tipped "Temizle".
DayRow::Spec dayCard(const char* name, const QString& icon, const QString& label);

// A stored person whose role is "tedarikci" (subcontractor firms among them).
bool isSupplier(const Employee& person);

}  // namespace PurchasingForm
