#pragma once

#include <QColor>
#include <QMargins>
#include <QString>

class QBoxLayout;
class QFrame;
class QVBoxLayout;
class QWidget;

// Gives `widget` a ground of its own with 12px round corners through its style sheet,
// "#<objectName> { background: <background>; border-radius: 12px; }", with `border` added where
// given ("1px solid #DDDDDD"). `background` is any style sheet colour.
void setRoundedGround(QWidget* widget, const QString& background, const QString& border = {});

// A panel named `name` on such a ground, the palette's base by default.
QFrame* roundedPanel(QWidget* parent, const QString& name,
                     const QString& background = QStringLiteral("palette(base)"),
                     const QString& border = {});

// Such a panel laid out as a column `margins` in with `spacing` between its lines, whose first
// line is `title` in the title type, named `titleName` where one is given.
struct TitledPanel {
    QFrame* panel;
    QVBoxLayout* column;
};
TitledPanel titledPanel(QWidget* parent, const QString& name, const QString& title,
                        const QMargins& margins, int spacing,
                        const QString& background = QStringLiteral("palette(base)"),
                        const QString& titleName = {});

// The drag handle at the top of a bottom sheet, 36×4 with round ends in the outline colour,
// added to `column` in its middle; a sheet of another look gives its own width and colour.
QFrame* addDragHandle(QBoxLayout* column, QWidget* parent, int width = 36,
                      const QColor& color = {});
