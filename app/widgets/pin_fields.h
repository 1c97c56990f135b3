#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The PIN of the app lock: four digits, typed hidden.
namespace PinFields {

constexpr int kLength = 4;

QLineEdit* field(const QString& name, const QString& placeholder, QWidget* parent);
// Makes `field` take digits alone, typed hidden (a PIN or an account's code).
void hideDigits(QLineEdit* field);
// What keeps a new PIN typed twice from being kept; empty when nothing does.
QString newPinProblem(const QString& pin, const QString& again);

}  // namespace PinFields
