/*
 * Small builders that give the dashboard's cards one look, from fonts and labels to whole tile
 * rows and loading strips. They keep no state: each takes the parent or layout to build into and
 * returns the part for the caller to finish. The text helpers build on each other, with sized()
 * choosing the font for label(), and label() serving heading() and iconTextRow().
 */
#include "screens/dashboard/dashboard_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/busy_spinner.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/text_column.h"
#include "widgets/variant_button.h"

namespace DashboardCard {

QFont sized(QFont base, qreal pointSize, QFont::Weight weight)
{
    // Qt refuses point sizes of 0 or less, so 0 can stand for keeping the size of the base font.
    if (pointSize > 0) {
        base.setPointSizeF(pointSize);
    }
    base.setWeight(weight);
    return base;
}

QLabel* label(const QString& text, const QString& name, QWidget* parent, qreal pointSize,
              QFont::Weight weight)
{
    auto* label = namedLabel(name, parent, text);
    label->setFont(sized(label->font(), pointSize, weight));
    return label;
}

QLabel* heading(const QString& text, const QString& name, QWidget* parent)
{
    return label(text, name, parent, 16, QFont::Bold);
}

QHBoxLayout* iconTextRow(QWidget* tile, const QPixmap& icon, const QMargins& margins,
                         int textSpacing, const QString& title, const QString& titleName,
                         const QString& hint, const QString& hintName)
{
    auto* row = paddedRow(tile, margins);
    auto* mark = new QLabel(tile);
    mark->setPixmap(icon);
    row->addWidget(mark, 0, Qt::AlignTop);
    QVBoxLayout* texts = addTextColumn(row, textSpacing);
    // Size 0 keeps the label's own size, so the title differs from the hint by weight and not by a
    // fixed size.
    QLabel* titleLabel = label(title, titleName, tile, 0, QFont::DemiBold);
    titleLabel->setWordWrap(true);
    QLabel* hintLabel = wrappedLabel(hint, tile, hintName);
    texts->addWidget(titleLabel);
    texts->addWidget(hintLabel);
    return row;
}

QWidget* spinnerStrip(QWidget* parent, const QString& name, int height, int spinnerSize)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setFixedHeight(height);
    auto* row = new QHBoxLayout(strip);
    row->addWidget(new BusySpinner(spinnerSize, strip), 0, Qt::AlignCenter);
    return strip;
}

void clear(QLayout* layout)
{
    // Taking from the front moves the rest up, and takeAt returns null once the layout is empty,
    // which ends the loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        // After takeAt the item belongs to the caller. It is only the layout's holder for the
        // widget, so deleting it now leaves the widget alive until its deferred deletion.
        delete item;
    }
}

QPushButton* endButton(const QString& text, const QString& name, QHBoxLayout* row, QWidget* tile)
{
    auto* button = namedButton(name, tile, text);
    button->setFlat(true);
    row->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

}  // namespace DashboardCard
