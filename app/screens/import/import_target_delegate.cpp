/*
 * Draws the target cell of an import row as a combo box and carries the choice between it and the
 * model. The labels and target ids are read from the model's roles when the editor is created,
 * setEditorData selects the row's current target, and a pick by the user goes through commitData
 * to setModelData, which writes the id back under TargetRole.
 */
#include "screens/import/import_target_delegate.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>

#include "screens/import/import_row_model.h"

ImportTargetDelegate::ImportTargetDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ImportTargetDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption fills in the cell's text, so it is cleared afterwards; otherwise it would be
    // drawn behind the combo box.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
}

QWidget* ImportTargetDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("importTarget%1").arg(index.row()));
    const QStringList labels = index.data(ImportRowModel::ChoiceLabelsRole).toStringList();
    const QVariantList targets = index.data(ImportRowModel::ChoiceTargetsRole).toList();
    // Labels and ids are paired by position; if the lists differ in length, the surplus entries
    // are left out.
    for (qsizetype i = 0; i < labels.size() && i < targets.size(); ++i) {
        choice->addItem(labels.at(i), targets.at(i));
    }
    choice->setEnabled(index.flags() & Qt::ItemIsEditable);
    // commitData is not const; the delegate itself does not change.
    auto* self = const_cast<ImportTargetDelegate*>(this);
    // activated fires only for a choice made by the user, so setCurrentIndex in setEditorData does
    // not write back to the model.
    connect(choice, &QComboBox::activated, self, [self, choice] { emit self->commitData(choice); });
    return choice;
}

void ImportTargetDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* choice = static_cast<QComboBox*>(editor);
    // A target that is not among the choices gives index -1, which leaves the box without a
    // selection.
    choice->setCurrentIndex(choice->findData(index.data(ImportRowModel::TargetRole)));
}

void ImportTargetDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentData(),
                   ImportRowModel::TargetRole);
}
