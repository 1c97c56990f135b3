#include "widgets/hint_label.h"

#include <QLabel>

QLabel* hintLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    return label;
}
