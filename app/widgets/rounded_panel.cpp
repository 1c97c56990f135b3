/*
 * Builds panels with rounded, styled grounds. titledPanel() gets its frame from roundedPanel(),
 * which names it and then has setRoundedGround() write a style sheet keyed on that name.
 * addDragHandle() stands apart and styles its bar directly.
 */
#include "widgets/rounded_panel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"

void setRoundedGround(QWidget* widget, const QString& background, const QString& border)
{
    const QString edge = border.isEmpty() ? QString() : QStringLiteral(" border: %1;").arg(border);
    // The id selector keeps the ground off child widgets, so the object name must be set before
    // this call and kept after it. The widget's earlier style sheet is replaced.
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

TitledPanel titledPanel(QWidget* parent, const QString& name, const QString& title,
                        const QMargins& margins, int spacing, const QString& background,
                        const QString& titleName)
{
    QFrame* panel = roundedPanel(parent, name, background);
    QVBoxLayout* column = paddedColumn(panel, margins, spacing);
    QLabel* heading = fontLabel(title, AppTheme::current().titleMedium(), panel);
    if (!titleName.isEmpty()) {
        heading->setObjectName(titleName);
    }
    column->addWidget(heading);
    return {panel, column};
}

QFrame* addDragHandle(QBoxLayout* column, QWidget* parent, int width, const QColor& color)
{
    auto* handle = new QFrame(parent);
    handle->setFixedSize(width, 4);
    // A radius of 2 is half the height of 4, so the ends are fully round. name() gives #RRGGBB,
    // which drops an alpha.
    handle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 2px;")
            .arg((color.isValid() ? color : AppTheme::current().scheme.outlineVariant).name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    return handle;
}
