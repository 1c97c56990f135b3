#pragma once

class QLineEdit;
class QString;
class QWidget;

// A search box named `name`: `placeholder` while empty and the search icon, in the muted
// colour, before the text.
QLineEdit* searchField(const QString& name, const QString& placeholder, QWidget* parent);
