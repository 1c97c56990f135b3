/*
 * Lays out centred pages by stretches instead of fixed positions. The page from centredPage() has
 * no parent, so the caller must take it over; the content becomes its child.
 */
#include "screens/shell/centred_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "theme/app_theme.h"
#include "widgets/hint_label.h"

QWidget* centredPage(QWidget* content, int maxWidth)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    content->setMaximumWidth(maxWidth);
    layout->addStretch();
    // The content has the only stretch factor, so it grows first, up to its maximum: with 1000
    // pixels to share and maxWidth 480, 260 are left on either side.
    layout->addWidget(content, 1);
    layout->addStretch();
    return page;
}

QVBoxLayout* centredColumn(QWidget* content, int spacing, bool roomAbove)
{
    auto* column = new QVBoxLayout(content);
    column->setSpacing(spacing);
    if (roomAbove) {
        column->addStretch();
    }
    return column;
}

QLabel* centredSymbol(const QString& name, int size, QWidget* parent)
{
    QLabel* label = iconOnlyLabel(name, AppTheme::current().scheme.primary, size, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* centredText(const QString& text, QWidget* parent)
{
    QLabel* label = wrappedLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
