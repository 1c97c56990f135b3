#pragma once

#include <QString>

#include <initializer_list>

class QPushButton;
class QWidget;

// The filled "Kaydet" button with its save icon at the foot of an editor's form.
QPushButton* createSaveButton(QWidget* parent,
                              const QString& objectName = QStringLiteral("saveButton"),
                              int minimumHeight = 48);

// While a save runs its buttons are disabled and say "Kaydediliyor..."; after it they say
// "Kaydet" again.
void showSaving(std::initializer_list<QPushButton*> buttons, bool saving);
