#include "widgets/rounded_panel.h"

#include <QFrame>

void setRoundedGround(QWidget* widget, const QString& background, const QString& border)
{
    const QString edge = border.isEmpty() ? QString() : QStringLiteral(" border: %1;").arg(border);
    widget->setStyleSheet(QStringLiteral("#%1 { background: %2;%3 border-radius: 12px; }")
                              .arg(widget->objectName(), background, edge));
}

QFrame* roundedPanel(QWidget* parent, const QString& name, const QString& background,
                     const QString& border)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    setRoundedGround(panel, background, border);
    return panel;
}
