#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The filled "Kaydet" button with its save icon at the foot of an editor's form.
QPushButton* createSaveButton(QWidget* parent,
                              const QString& objectName = QStringLiteral("saveButton"),
                              int minimumHeight = 48);
