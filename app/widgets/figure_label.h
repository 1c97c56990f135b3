#pragma once

class QLabel;
class QString;
class QWidget;

// A label named `name` for a page's large figure (a balance): its own font at 28 px, bold.
QLabel* figureLabel(const QString& name, QWidget* parent);
