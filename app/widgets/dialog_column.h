#pragma once

class QString;
class QVBoxLayout;
class QWidget;

// The column of a small dialog with its own margins: `title` in the large title font at the top,
// the items `spacing` apart.
QVBoxLayout* dialogColumn(QWidget* dialog, const QString& title, int spacing);
