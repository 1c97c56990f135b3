/*
 * Appends a horizontal frame line to a column, with a style sheet set only when a colour is given.
 */
#include "widgets/divider_line.h"

#include <QBoxLayout>
#include <QFrame>

QFrame* addDivider(QBoxLayout* column, QWidget* parent, const QString& color)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    if (!color.isEmpty()) {
        line->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    }
    column->addWidget(line);
    return line;
}
