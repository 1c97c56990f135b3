/*
 * Builds the recurring parts of sheets: the frame with its heading, a day button and a card list.
 * Each helper gives its widgets to the sheet or owner passed in, so the returned pointers are good
 * only while that lives.
 */
#include "widgets/cari_form_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/card_list_view.h"
#include "widgets/edge_layout.h"
#include "widgets/rounded_panel.h"
#include "widgets/variant_button.h"

SheetParts startSheet(QDialog* sheet, const QString& name, const QString& title, const QSize& size)
{
    sheet->setObjectName(name);
    sheet->setWindowTitle(title);
    sheet->resize(size);
    // Closing deletes the sheet, so it has to be created with new.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setModal(true);
    auto* column = paddedColumn(sheet, QMargins(16, 8, 16, 16));
    addDragHandle(column, sheet);
    auto* head = new QHBoxLayout;
    auto* heading = new QLabel(title, sheet);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(AppThemeData::scaled(bold, 1.2));
    // The stretch pushes buttons added later to the right end.
    head->addWidget(heading, 1);
    column->addLayout(head);
    return {column, head};
}

QPushButton* dayButton(QWidget* owner, const QString& name)
{
    // The icon takes the owner's text colour once, at creation.
    auto* button = namedButton(
        name, owner, {},
        MaterialIcons::icon(QStringLiteral("calendar_today"), owner->palette().text().color(), 18));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("text-align: left;"));
    return button;
}

CardListView* addCardList(QVBoxLayout* column, QDialog* owner, const QString& name, qsizetype count,
                          CardListModel::Describe describe, CardListModel::Trailing trailing)
{
    auto* model =
        new CardListModel(std::move(describe), trailing, CardListModel::BusyLook::Disabled, owner);
    // The keys are "0" to count - 1; `describe` has to turn them back into rows and keep working
    // as long as the owner lives.
    model->setCount(count);
    auto* list = new CardListView(owner);
    list->setObjectName(name);
    list->setModel(model);
    column->addWidget(list, 1);
    return list;
}
